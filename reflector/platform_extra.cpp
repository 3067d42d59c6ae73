/*
 * Walks the dynamic linker's list of loaded objects and reopens each named one with RTLD_NODELETE,
 * so no later dlclose can unmap it.
 */
#include "platform_extra.h"

#include <dlfcn.h>
#include <link.h>

namespace platform_extra {

namespace {

int pin(struct dl_phdr_info* info, size_t, void*)
{
    if (info->dlpi_name && info->dlpi_name[0] != '\0')
        dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

} // namespace

void pinLoadedLibraries()
{
    dl_iterate_phdr(&pin, nullptr);
}

} // namespace platform_extra
