#include <arcbridge/version.h>

const char* arcbridge_version() noexcept { return ARCBRIDGE_VERSION_STRING; }
