/*
 * Keeps the program's one handler for errors caught in event handlers, set by
 * setEventErrorHandler, and passes each reported error to it; with no handler, or when the handler
 * itself throws, the error's message goes to stderr instead.
 */
#include "platform/ui/EventGuard.h"

#include "platform/data/DataError.h"

#include <cstdio>

namespace zelt::ui {

namespace {

EventErrorHandler& handler() {
    static EventErrorHandler h;
    return h;
}

// The error is rethrown only to learn its type: an abort prints nothing, and any other error
// prints its message or a fixed line.
void toStderr(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const data::AbortError&) {
        // told already
    } catch (const data::DatabaseError& e) {
        std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (...) {
        std::fputs("Unknown exception\n", stderr);
    }
}

} // namespace

EventErrorHandler setEventErrorHandler(EventErrorHandler h) {
    return std::exchange(handler(), std::move(h));
}

void reportEventError(std::exception_ptr error) noexcept {
    if (!error)
        return;
    try {
        if (handler())
            handler()(error);
        else
            toStderr(error);
    } catch (...) {
        // The handler's own failure must not escape into Qt either.
        toStderr(std::current_exception());
    }
}

} // namespace zelt::ui
