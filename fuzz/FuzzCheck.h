#pragma once

// What every fuzz target shares: the input as text and a check of an
// invariant that stops the run with the input libFuzzer saves.

#include <QString>

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition, what)                                                                          \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "invariant broken: %s (%s) at %s:%d\n", what, #condition, __FILE__,         \
                         __LINE__);                                                                          \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)

namespace zelt::fuzz {

// The bytes read as UTF-8; invalid sequences become replacement characters,
// as they do when a file or a setting is read.
inline QString text(const unsigned char* data, size_t size) {
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace zelt::fuzz
