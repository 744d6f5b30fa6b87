// The print-form library loaded at run time and called as the program calls
// it, in a working folder with the demo company; nobody at the screen.

#include "DemoFolder.h"

#include "printing/PrintFormLibrary.h"

#include <QDir>
#include <QLibrary>

#include <string>

using namespace zelt;
using namespace zelt::printing;
using namespace Qt::Literals::StringLiterals;

namespace {

// Loads the print-form library once per suite, in the demo folder, and keeps its two entry points.
class FormLibrary : public test::DemoFolder {
protected:
    static void SetUpTestSuite() {
        DemoFolder::SetUpTestSuite();
        // Set before any call into the library.
        qputenv("ZELT_UNATTENDED", "1");
        library = new QLibrary(QStringLiteral(ZELT_PRINTFORMS));
        // resolve gives null for a missing symbol; the first test asserts both pointers before
        // calling.
        print = reinterpret_cast<DllPrintFormFn>(library->resolve("DllPrintForm"));
        design = reinterpret_cast<DllDesignFormFn>(library->resolve("DllDesignForm"));
    }
    static void TearDownTestSuite() {
        delete library;
        DemoFolder::TearDownTestSuite();
    }
    // The library works in the program's working folder.
    void SetUp() override {
        before = QDir::currentPath();
        // The library works from the current folder, so each test moves there and TearDown moves
        // back.
        QDir::setCurrent(folder->path());
    }
    void TearDown() override { QDir::setCurrent(before); }

    static int printForm(const QString& database, const QString& form, const QString& no, int printing) {
        const std::wstring d = database.toStdWString(), f = form.toStdWString(), n = no.toStdWString();
        // Always user purch01 and option 1; printing 0 asks for a preview.
        return print(d.c_str(), f.c_str(), L"purch01", n.c_str(), printing, 1);
    }
    static int designForm(const QString& form) {
        const std::wstring f = form.toStdWString();
        return design(L"DEMO", f.c_str());
    }

    static inline QLibrary* library = nullptr;
    static inline DllPrintFormFn print = nullptr;
    static inline DllDesignFormFn design = nullptr;
    QString before;
};

} // namespace

TEST_F(FormLibrary, ShowsTheFormOfAStoredDocument) {
    ASSERT_TRUE(print && design) << library->errorString().toStdString();
    std::unique_ptr<data::Database> demo = openDemo();
    const QString no = demo->scalar(u"SELECT MIN(PoNo) FROM FrPoHd"_s).toString();
    const auto previews = [&] {
        return demo
            ->scalar(u"SELECT COUNT(*) FROM UserLog WHERE FunctionListId = 10 AND Remark = :No"_s,
                     {{u"No"_s, no}})
            .toInt();
    };
    // Database "DEMO " with a trailing space must still succeed; the other rows give an unknown
    // document, a missing form and an unknown database.
    const struct {
        const char* database;
        QString form;
        QString docNo;
        int status;
    } cases[] = {
        {"DEMO ", u"FRPO_P_PART.fr3"_s, no, kFormDone},
        {"DEMO", u"FRPO_P_PART.fr3"_s, u"FP00-9999999"_s, kFormNoDocument},
        {"DEMO", u"NoSuchForm.fr3"_s, no, kFormMissing},
        {"NOPE", u"FRPO_P_PART.fr3"_s, no, kFormNoDatabase},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.database + (u" "_s + c.form + u" "_s + c.docNo).toStdString());
        const int shown = previews();
        EXPECT_EQ(printForm(QString::fromLatin1(c.database), c.form, c.docNo, 0), c.status);
        // Only a successful preview adds a UserLog row under function 10.
        EXPECT_EQ(previews(), shown + (c.status == kFormDone ? 1 : 0));
    }
}

TEST_F(FormLibrary, DesignFormChecksTheFile) {
    const QString broken = folder->filePath(u"Broken.fr3"_s);
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // An unknown band kind must give kFormInvalid, not kFormMissing.
    f.write("<report version=\"1\"><band kind=\"nonsense\" height=\"5\"/></report>");
    f.close();
    EXPECT_EQ(designForm(u"FRPO_P_PART.fr3"_s), kFormDone);
    EXPECT_EQ(designForm(broken), kFormInvalid);
    EXPECT_EQ(designForm(u"NoSuchForm.fr3"_s), kFormMissing);
}
