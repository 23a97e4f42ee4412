// The embedded Firebird 3 engine finds the ICU libraries by trying version after version
// with dlopen: libicuuc.so.5, .5_2, .52, then every major 4 to 7 with minors 19 down to 0,
// each name twice, until one loads. On Debian 12 that is about 490 failed names before
// libicuuc.so.72. A failed bare name costs a search of the four system folders and a mapping
// and unmapping of /etc/ld.so.cache, and on this kind of virtual machine every unmapping
// flushes the TLB through the hypervisor: about half of a command's time. Nothing in the
// engine's configuration names the version (docs/architecture.md, "Start-up time").
//
// The programs therefore answer those names more cheaply themselves: a bare ICU library
// name is opened by its full path in the folder of the ICU the process already has loaded
// (Qt links it), so that each failed name is one failed open, and the one the engine wants
// is found loaded. The loader's own result and message are kept; every other name goes to
// the loader unchanged. The executables export this dlopen (src/data/CMakeLists.txt), so
// it is the one the engine's library binds to.

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>

namespace {

using TDlopen = void *(*)(const char *, int);

TDlopen LoaderDlopen()
{
    static const TDlopen real = reinterpret_cast<TDlopen>(::dlsym(RTLD_NEXT, "dlopen"));
    return real;
}

bool IsIcuName(const char *AFile)
{
    return AFile && !std::strchr(AFile, '/')
           && (std::strncmp(AFile, "libicuuc.so.", 12) == 0 || std::strncmp(AFile, "libicui18n.so.", 14) == 0);
}

// The folder of the loaded ICU common library, with its slash; empty when none is loaded.
std::string LoadedIcuFolder()
{
    std::string folder;
    ::dl_iterate_phdr(
        [](dl_phdr_info *AInfo, size_t, void *AFolder) -> int {
            const char *name = AInfo->dlpi_name;
            const char *slash = name ? std::strrchr(name, '/') : nullptr;
            if (!slash || std::strncmp(slash + 1, "libicuuc.so.", 12) != 0)
                return 0;
            static_cast<std::string *>(AFolder)->assign(name, slash + 1);
            return 1;
        },
        &folder);
    return folder;
}

} // namespace

extern "C" void *dlopen(const char *AFile, int AMode)
{
    if (IsIcuName(AFile)) {
        static const std::string folder = LoadedIcuFolder();
        if (!folder.empty())
            return LoaderDlopen()((folder + AFile).c_str(), AMode);
    }
    return LoaderDlopen()(AFile, AMode);
}
