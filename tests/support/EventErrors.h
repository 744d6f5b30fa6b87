#pragma once

#include <QStringList>

namespace zelt::test {

// While alive, errors that event handlers report (ui::reportEventError) are
// collected here for the test to check. Without one, such an error fails
// the running test: a test that drives a window expects none.
class CaughtEventErrors {
public:
    CaughtEventErrors();
    ~CaughtEventErrors();
    CaughtEventErrors(const CaughtEventErrors&) = delete;
    CaughtEventErrors& operator=(const CaughtEventErrors&) = delete;

    const QStringList& messages() const { return messages_; }
    // The messages so far, and starts a new list.
    QStringList take();

private:
    friend void collectEventError(const QString& message);
    QStringList messages_;
    CaughtEventErrors* previous_;
};

} // namespace zelt::test
