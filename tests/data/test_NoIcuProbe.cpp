// The programs' answer to the engine's ICU probes replaces dlopen for the whole process, so
// only the two programs carry it (src/icuprobe): a program that merely links the data layer,
// as this test does, keeps the C library's own.

#include <dlfcn.h>

#include <gtest/gtest.h>

namespace {

void InThisProgram() {}

TEST(DysIcuProbe, TheDataLayerDoesNotBringIt)
{
    void *const found = ::dlsym(RTLD_DEFAULT, "dlopen");
    ASSERT_NE(found, nullptr);
    Dl_info dlopenFrom{}, program{};
    ASSERT_NE(::dladdr(found, &dlopenFrom), 0);
    ASSERT_NE(::dladdr(reinterpret_cast<void *>(&InThisProgram), &program), 0);
    // (Under a sanitizer the C library's dlopen is reached through the sanitizer's library.)
    EXPECT_NE(dlopenFrom.dli_fbase, program.dli_fbase) << "dlopen comes from " << dlopenFrom.dli_fname;
}

} // namespace
