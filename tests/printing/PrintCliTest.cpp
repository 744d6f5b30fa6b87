// zelt-print run as a script runs it, in a working folder with the demo
// company: its exit statuses and messages, a stored document to PDF, and the
// cost sheet of a small lot to CSV, exactly.

#include "DemoFolder.h"

#include <QProcessEnvironment>
#include <QRegularExpression>

using namespace zelt;
using namespace Qt::Literals::StringLiterals;

namespace {

// status stays -1 when the program did not end in time or did not exit normally.
struct Outcome {
    int status = -1;
    QString err;
};

class PrintCli : public test::DemoFolder {
protected:
    static void SetUpTestSuite() {
        DemoFolder::SetUpTestSuite();
        // Added once per suite, after the demo company exists.
        addSmallLot();
    }
    // Two products of one document at 35 baht to the dollar, their duties
    // and an expense bill of 5,250 baht (net of VAT) on the lot.
    static void addSmallLot() {
        std::unique_ptr<data::Database> db = openDemo();
        auto insert = [&](const QString& sql, const data::ParamList& p) {
            db->execute(sql, p);
            // Returns the new row's id, which links the rows that follow.
            return db->lastIdentity().toInt();
        };
        const int lot =
            insert(u"INSERT INTO ImportLotNo (Code, Description) VALUES ('CSV-LOT', 'Two parts')"_s, {});
        const int usd =
            db->scalar(u"SELECT Id FROM Misc WHERE GroupCode = 'CURRENCY' AND Code = 'USD'"_s).toInt();
        const int doc = insert(u"INSERT INTO ImHd (ImNo, ImportLotNo, Currency, ExchangeRate, DelFlag) "
                               u"VALUES ('CSV-IM1', :Lot, :Cur, 35, 'N')"_s,
                               {{u"Lot"_s, lot}, {u"Cur"_s, usd}});
        const struct {
            const char* code;
            QString name;
            double quantity, total, duty;
        } parts[] = {{"CSV-A", u"ปั๊ม \"A\", ชุดเล็ก"_s, 100, 1000, 3500}, {"CSV-B", u"วาล์ว B"_s, 50, 500, 1000}};
        int dutyNo = 0;
        for (const auto& p : parts) {
            const int product = insert(u"INSERT INTO Product (Code, ThaiName) VALUES (:Code, :Name)"_s,
                                       {{u"Code"_s, QString::fromLatin1(p.code)}, {u"Name"_s, p.name}});
            const int duty = insert(u"INSERT INTO ImDuty (ImHd, DutyNo, Total) VALUES (:Doc, :No, :Total)"_s,
                                    {{u"Doc"_s, doc}, {u"No"_s, ++dutyNo}, {u"Total"_s, p.duty}});
            insert(u"INSERT INTO ImDt (ImHd, Product, Warehouse, ImDuty, Quantity, Fraction, Total) "
                   u"VALUES (:Doc, :Product, 1, :Duty, :Qty, 1, :Total)"_s,
                   {{u"Doc"_s, doc},
                    {u"Product"_s, product},
                    {u"Duty"_s, duty},
                    {u"Qty"_s, p.quantity},
                    {u"Total"_s, p.total}});
        }
        const int paid =
            insert(u"INSERT INTO frmiscpdhd (importlotno, delflag) VALUES (:Lot, 'N')"_s, {{u"Lot"_s, lot}});
        // 5,617.50 paid less 367.50 VAT leaves 5,250, the expense spread over the lot.
        insert(u"INSERT INTO frmiscpddt (frmiscpdhd, paidamount, taxamount) VALUES (:Hd, 5617.5, 367.5)"_s,
               {{u"Hd"_s, paid}});
    }

    static Outcome run(const QStringList& args) {
        QProcess p;
        p.setProgram(QStringLiteral(ZELT_PRINT_BINARY));
        p.setArguments(args);
        p.setWorkingDirectory(folder->path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Removed so the program finds its server from the working folder rather than from the
        // test's environment.
        env.remove(u"ZELT_DEFAULT_SERVER"_s);
        env.remove(u"QT_QPA_PLATFORM"_s); // the program needs no display of its own
        p.setProcessEnvironment(env);
        p.start();
        Outcome o;
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            ADD_FAILURE() << "zelt-print did not end";
            return o;
        }
        o.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        QStringList lines = QString::fromLocal8Bit(p.readAllStandardError()).split(u'\n');
        // QStandardPaths warnings and blank lines are dropped, so a clean run leaves err empty.
        lines.removeIf([](const QString& l) { return l.startsWith(u"QStandardPaths:"_s) || l.isEmpty(); });
        o.err = lines.join(u'\n');
        return o;
    }
    static QString file(const QString& name) { return folder->filePath(name); }
};

} // namespace

TEST_F(PrintCli, ExitStatusesAndMessages) {
    const QString order = openDemo()->scalar(u"SELECT MIN(PoNo) FROM FrPoHd"_s).toString();
    const QString pdf = file(u"out.pdf"_s);
    // Status 1 for usage errors, 2 for an unknown database, 3 for an unknown print code, document
    // or lot, 4 for a missing form file or an unwritable output, and 0 for success. The last case
    // passes a lowercase, padded database and a padded number.
    const struct {
        QStringList args;
        int status;
        QString message;
    } cases[] = {
        {{}, 1, u"Usage: zelt-print"_s},
        {{u"DEMO"_s, u"FRPO-P"_s, order}, 1, u"Usage: zelt-print"_s},
        {{u"DEMO"_s, u"FRPO-P"_s, order, u"--pdf"_s}, 1, u"Usage: zelt-print"_s},
        {{u"DEMO"_s, u"--import-cost"_s, u"IL"_s, u"--pdf"_s, pdf, u"--csv"_s, pdf},
         1,
         u"Usage: zelt-print"_s},
        {{u"NOPE"_s, u"FRPO-P"_s, order, u"--pdf"_s, pdf}, 2, u"zelt-print: Not Found Database : NOPE"_s},
        {{u"DEMO"_s, u"NO-SUCH"_s, order, u"--pdf"_s, pdf},
         3,
         u"no report form is registered for the print code NO-SUCH"_s},
        {{u"DEMO"_s, u"FRPO-P"_s, u"FP00-9999999"_s, u"--pdf"_s, pdf},
         3,
         u"there is no document FP00-9999999"_s},
        {{u"DEMO"_s, u"--import-cost"_s, u"NO-LOT"_s, u"--csv"_s, pdf},
         3,
         u"there is no import lot NO-LOT"_s},
        {{u"DEMO"_s, u"FRPO-P"_s, order, u"--pdf"_s, pdf, u"--form"_s, u"Gone.zrp"_s},
         4,
         u"Gone.zrp does not exist"_s},
        {{u"DEMO"_s, u"FRPO-P"_s, order, u"--pdf"_s, file(u"no/such/folder/out.pdf"_s)},
         4,
         u"cannot be written"_s},
        {{u"demo "_s, u"FRPO-P"_s, u" "_s + order + u" "_s, u"--pdf"_s, pdf}, 0, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        QFile::remove(pdf);
        const Outcome o = run(c.args);
        EXPECT_EQ(o.status, c.status);
        if (c.message.isEmpty())
            EXPECT_EQ(o.err, QString());
        else
            EXPECT_TRUE(o.err.contains(c.message)) << o.err.toStdString();
        // The PDF, removed before each case, must exist only after a successful run.
        EXPECT_EQ(QFile::exists(pdf), c.status == 0);
    }
    // The last case succeeded, so out.pdf holds the order it printed.
    QProcess text;
    text.start(u"pdftotext"_s, {u"-raw"_s, pdf, u"-"_s});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString got = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(got.contains(order) && got.contains(u"Tokai Bearing Industries Ltd."_s)) << got.toStdString();
}

TEST_F(PrintCli, CostSheetOfALotToCsvAndPdf) {
    const QString csv = file(u"lot.csv"_s);
    ASSERT_EQ(run({u"DEMO"_s, u"--import-cost"_s, u"CSV-LOT"_s, u"--csv"_s, csv}).status, 0);
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The expense is shared by baht value. For CSV-A: price 1000/100 = 10, baht 1000×35 = 35000,
    // expense 5250×35000/52500 = 3500, total 35000+3500+3500 = 42000, cost 42000/100 = 420. For
    // CSV-B: 17500+1000+1750 = 20250, and 20250/50 = 405.
    EXPECT_EQ(
        QString::fromUtf8(f.readAll()),
        u"Code,ThaiName,Quantity,Price,Total,Baht,Duty,Expense,TotalCost,Cost\n"
        u"CSV-A,\"ปั๊ม \"\"A\"\", ชุดเล็ก\",100.00,10.00,1000.00,35000.00,3500.00,3500.00,42000.00,420.0000\n"
        u"CSV-B,วาล์ว B,50.00,10.00,500.00,17500.00,1000.00,1750.00,20250.00,405.0000\n"_s);

    const QString pdf = file(u"lot.pdf"_s);
    ASSERT_EQ(run({u"DEMO"_s, u"--import-cost"_s, u"CSV-LOT"_s, u"--pdf"_s, pdf}).status, 0);
    QProcess text;
    text.start(u"pdftotext"_s, {u"-raw"_s, pdf, u"-"_s});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString got = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    // The PDF shows thousands separators; 62,250.00 is the lot total, 42000 + 20250.
    for (const QString& w : {u"Import Lot No : CSV-LOT - Two parts"_s, u"CSV-B"_s, u"42,000.00"_s,
                             u"62,250.00"_s, u"420.0000"_s, u"(USD)"_s})
        EXPECT_TRUE(got.contains(w)) << w.toStdString() << "\n" << got.toStdString();
}
