// Marks the few platform functions that the shared library exports for hosts (the wildcard
// rule, the secret-text holder, the UTF-8 conversions that keep undecodable bytes); the rest
// of this layer stays inside the library.
#pragma once

#define ARCBRIDGE_PLATFORM_API __attribute__((visibility("default")))
