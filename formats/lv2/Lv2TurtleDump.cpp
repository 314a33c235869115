// Loads the built LV2 module and has it write its bundle's descriptions beside it.
//   skelvane_lv2_turtle <bundle folder>/<module>.so

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <bundle>/<module>.so\n", argv[0]);
        return 2;
    }

    const std::string module = argv[1];
    const auto slash = module.find_last_of ('/');
    const auto folder = slash == std::string::npos ? std::string (".") : module.substr (0, slash);
    const auto binary = slash == std::string::npos ? module : module.substr (slash + 1);

    auto* handle = dlopen (module.c_str(), RTLD_NOW | RTLD_LOCAL);

    if (handle == nullptr)
    {
        std::fprintf (stderr, "%s\n", dlerror());
        return 1;
    }

    using Writer = int (*) (const char*, const char*);
    auto writer = reinterpret_cast<Writer> (dlsym (handle, "skelvane_lv2_write_turtle"));
    const auto status = writer != nullptr ? writer (folder.c_str(), binary.c_str()) : 1;

    // The module's framework threads may still run: leave without unloading it.
    std::fflush (stdout);
    std::_Exit (status);
}
