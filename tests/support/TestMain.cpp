#include "support/EventErrors.h"

#include "platform/data/DataError.h"
#include "platform/ui/EventGuard.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <utility>

namespace zelt::test {

namespace {

CaughtEventErrors*& current() {
    static CaughtEventErrors* c = nullptr;
    return c;
}

QString messageOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(std::move(error));
    } catch (const data::DatabaseError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown exception");
    }
}

// The suite's application: an error that reaches notify() has unwound
// through Qt's widget code, which the controls' event guards must prevent.
class TestApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        std::exception_ptr error;
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            error = std::current_exception();
        }
        ADD_FAILURE() << "An error escaped an event handler into Qt's event delivery (event "
                      << int(event->type()) << ", " << receiver->metaObject()->className()
                      << "): " << messageOf(error).toStdString();
        return false;
    }
};

} // namespace

void collectEventError(const QString& message) {
    if (current())
        current()->messages_.append(message);
    else
        ADD_FAILURE() << "An event handler failed: " << message.toStdString();
}

CaughtEventErrors::CaughtEventErrors()
    : previous_(std::exchange(current(), this)) {}

CaughtEventErrors::~CaughtEventErrors() {
    current() = previous_;
}

QStringList CaughtEventErrors::take() {
    return std::exchange(messages_, {});
}

} // namespace zelt::test

// Every test program runs with a QApplication (offscreen in the suite), so
// that data sets, models and widgets behave as in the program.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    zelt::test::TestApplication app(argc, argv);
    // An abort is what a handler raises once it has told the user itself.
    zelt::ui::setEventErrorHandler([](std::exception_ptr error) {
        try {
            std::rethrow_exception(std::move(error));
        } catch (const zelt::data::AbortError&) {
        } catch (...) {
            zelt::test::collectEventError(zelt::test::messageOf(std::current_exception()));
        }
    });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
