#pragma once

// The HTTP library, with the switches its shared object was built with. Its classes are laid out differently
// without them, so a source that includes it any other way corrupts the heap as soon as it makes a client or a
// server. Include it only through here.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>
