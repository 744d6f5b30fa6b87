#pragma once

#include <exception>
#include <functional>
#include <utility>

namespace zelt::ui {

// Qt's widget libraries are built without exception support: an error that
// unwinds out of one of our event handlers through Qt's own frames skips
// their clean-ups (objects leak, a view's half-changed state stays) before
// the application's last-resort catch sees it. So every place where Qt calls
// into our code from its widgets — an event handler, a virtual of a view, a
// slot of a widget's signal — runs its body under guardEvent: the error is
// caught there, at our own frame, and handed to the program's handler.

// What the program does with an error raised by an event handler: the shell
// shows its error dialog (an abort the user has been told of stays silent).
// Without a handler the message goes to stderr.
using EventErrorHandler = std::function<void(std::exception_ptr)>;

// Installs the handler and returns the one it replaces.
EventErrorHandler setEventErrorHandler(EventErrorHandler handler);

// Hands an error to the handler; never raises.
void reportEventError(std::exception_ptr error) noexcept;

// Runs an event handler's body; an error it raises goes to reportEventError
// once the exception has been left behind (the handler may open a dialog with
// its own event loop). Returns false when the body failed.
template <class Body> bool guardEvent(Body&& body) noexcept {
    std::exception_ptr error;
    try {
        std::forward<Body>(body)();
        return true;
    } catch (...) {
        error = std::current_exception();
    }
    reportEventError(std::move(error));
    return false;
}

// For an event filter: the body's answer, or true (the event is spent)
// when it failed.
template <class Body> bool guardFilter(Body&& body) noexcept {
    bool handled = true;
    guardEvent([&] { handled = std::forward<Body>(body)(); });
    return handled;
}

// A slot for a widget's signal that runs under guardEvent. It takes the
// signal's arguments the slot can take, as a plain slot would.
template <class Slot> class GuardedSlot {
public:
    explicit GuardedSlot(Slot slot)
        : slot_(std::move(slot)) {}

    template <class... Args>
    auto operator()(Args&&... args) const
        -> decltype(std::invoke(std::declval<const Slot&>(), std::forward<Args>(args)...), void()) {
        guardEvent([&] { std::invoke(slot_, std::forward<Args>(args)...); });
    }

private:
    Slot slot_;
};

template <class Slot> GuardedSlot<Slot> guarded(Slot slot) {
    return GuardedSlot<Slot>(std::move(slot));
}

// The same for a member function of a receiver.
template <class Receiver, class Method> auto guarded(Receiver* receiver, Method method) {
    return guarded(std::bind_front(method, receiver));
}

} // namespace zelt::ui
