#pragma once
// ADDRESS_SANITIZER is 1 in a build under AddressSanitizer: g++ says so by defining
// __SANITIZE_ADDRESS__, Debian 12's clang only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ADDRESS_SANITIZER 1
#endif
#endif
#ifndef ADDRESS_SANITIZER
#define ADDRESS_SANITIZER 0
#endif
