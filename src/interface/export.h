/// @file
#pragma once

/// Marks the classes and records that the host links against; all else stays hidden.
#define ARCBRIDGE_API __attribute__((visibility("default")))
