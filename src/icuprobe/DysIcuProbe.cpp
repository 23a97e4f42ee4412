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
// the loader unchanged. Only the two programs link this file, and export its dlopen
// (src/icuprobe/CMakeLists.txt), so that it is the one the engine's library binds to.
//
// The caveat: this dlopen stands in for libc's for every caller in the process, and glibc
// takes the caller of its own dlopen, this file, for the library that asked. A bare name is
// then searched with the program's RUNPATH and $ORIGIN instead of the asking library's, and
// opened in the program's namespace. Nothing the programs load depends on that today (Qt
// opens its plugins by full path, the engine its ICU by bare name through the system
// folders); a library that finds its own companions through its RUNPATH would not find
// them. For diagnosis the answer is switched off with DYS_ICU_PROBE=0 in the environment:
// every name then goes straight to the loader, as it would without this file (the only
// difference left is the caller glibc sees).

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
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

// False when DYS_ICU_PROBE is "0": every name goes to the loader. Read at each ICU name, so
// that a test can switch it; the engine asks a few hundred names once per process.
bool Answering()
{
    const char *value = std::getenv("DYS_ICU_PROBE");
    return !value || std::strcmp(value, "0") != 0;
}

} // namespace

extern "C" void *dlopen(const char *AFile, int AMode)
{
    if (IsIcuName(AFile) && Answering()) {
        static const std::string folder = LoadedIcuFolder();
        if (!folder.empty())
            return LoaderDlopen()((folder + AFile).c_str(), AMode);
    }
    return LoaderDlopen()(AFile, AMode);
}
