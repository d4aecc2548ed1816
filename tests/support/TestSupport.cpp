/*
 * Supplies the shared test fixture and helpers. TestShop gives each test a fresh copy of a
 * delivered database in a temporary program folder, with a fixed clock, no delays, scripted
 * message boxes and a data-fault handler that records faults instead of ending the run. Its
 * destructor fails the test on anything left over and then resets all of that. WhenModal polls for
 * the next modal window and runs an action on it, keeping a list of waits that the destructor
 * checks. Further helpers damage database pages, hash passwords cheaply, type keys, check that
 * control texts fit and read PDFs back as text.
 */
#include "TestSupport.h"

#include "core/base/Messages.h"
#include "core/base/Platform.h"
#include "core/session/AppState.h"
#include "core/shell/ShellData.h"
#include "core/store/Database.h"
#include "core/store/Field.h"
#include "core/store/Schema.h"
#include "core/store/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <sodium.h>
#include <utility>

namespace {
bool DamagePage(const QString &path, qint64 page)
{
    // The page size is read while the shared database is still open; the database is then closed
    // before the file is written, so later use must open it again.
    const qint64 pageSize = App().Database.query("PRAGMA page_size").field(1).whole();
    App().Database.close();
    QFile file(path);
    // Pages count from 1 and the damage lands mid-page: page 3 with 4096-byte pages starts at
    // 8192, so the bytes at 10240 are changed. A page of 0 or below gives false.
    if (pageSize <= 0 || page <= 0 || !file.open(QIODevice::ReadWrite)
        || !file.seek((page - 1) * pageSize + pageSize / 2))
        return false;
    QByteArray bytes = file.read(16);
    // Inverting each byte changes every bit of the 16.
    for (char &b : bytes)
        b = char(~b);
    // Seeks back, because reading moved the position 16 bytes on; a short read near the file's end
    // writes back only what was read.
    return file.seek((page - 1) * pageSize + pageSize / 2) && file.write(bytes) == bytes.size();
}
} // namespace

bool DamageTablePage(const QString &path, const QString &table)
{
    // The page damaged is the table's root page as sqlite_master records it.
    return DamagePage(
        path, App().Database.query("select rootpage from sqlite_master where name=?", {table}).field(1).whole());
}

bool DamageLastPage(const QString &path)
{
    return DamagePage(path, App().Database.query("PRAGMA page_count").field(1).whole());
}

QString QuickPasswordHash(const QString &password)
{
    const QByteArray plain = password.toUtf8();
    char hashed[crypto_pwhash_STRBYTES];
    // The minimum operation and memory limits keep hashing, and each login check against the hash,
    // fast in tests; any failure ends the test program.
    if (sodium_init() < 0
        || crypto_pwhash_str(hashed, plain.constData(), quint64(plain.size()), crypto_pwhash_OPSLIMIT_MIN,
                             crypto_pwhash_MEMLIMIT_MIN)
            != 0)
        qFatal("could not hash a test password");
    return QString::fromLatin1(hashed);
}

namespace {
// The delivered database is made once per test program and copied; its
// admin hash is remade at the cheapest cost, since every login checks it.
QString deliveredTemplate()
{
    // Static: the template is made on the first call, reused by every later TestShop in the same
    // program, and its directory lasts until the program exits.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("delivered.mdb"));
        store::CreateDeliveredDatabase(p, store::DatabasePassword(), store::AdminDefaultPassword());
        store::Database db;
        // Any failure to open the template or to store the quick admin hash ends the test program.
        if (!db.open(p, store::DatabasePassword())
            || !db.execute(QStringLiteral("update [用户信息] set [密码]=? where [用户名]='admin'"),
                           {QuickPasswordHash(store::AdminDefaultPassword())}))
            qFatal("could not make the test shop's database");
        return p;
    }();
    return path;
}

QByteArray NameOf(const QWidget *control)
{
    // The line edit inside a combo box has no name of its own.
    return (control->objectName().isEmpty() && control->parentWidget() ? control->parentWidget() : control)
        ->objectName()
        .toUtf8();
}

} // namespace

// Every box is recorded. An OK-only box answers Ok without using the script; other boxes take the
// next scripted answer in order. With none left, the test fails and the box gets No for yes/no
// boxes and Cancel for the rest.
Answer ScriptedMessages::show(const QString &text, Box flags, const QString &title)
{
    shown.append({text, flags, title});
    const BoxButtons buttons = ButtonsOf(flags);
    if (buttons == BoxButtons::Ok)
        return Answer::Ok;
    if (m_answers.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unscripted question: ") + text), __FILE__, __LINE__);
        return buttons == BoxButtons::YesNo ? Answer::No : Answer::Cancel;
    }
    return m_answers.takeFirst();
}

QStringList ScriptedMessages::texts() const
{
    QStringList list;
    for (const Shown &s : shown)
        list << s.text;
    return list;
}

// Each entry as text|box kind|title, for comparing whole messages.
QStringList ScriptedMessages::described() const
{
    QStringList list;
    for (const Shown &s : shown)
        list << QStringLiteral("%1|%2|%3").arg(s.text, BoxName(s.flags), s.title);
    return list;
}

QString BoxName(Box flags)
{
    switch (flags) {
    case Box::Plain:
        return QStringLiteral("Plain");
    case Box::Error:
        return QStringLiteral("Error");
    case Box::QuestionOkCancel:
        return QStringLiteral("QuestionOkCancel");
    case Box::QuestionYesNoCancel:
        return QStringLiteral("QuestionYesNoCancel");
    case Box::QuestionYesNo:
        return QStringLiteral("QuestionYesNo");
    case Box::Warning:
        return QStringLiteral("Warning");
    case Box::WarningYesNo:
        return QStringLiteral("WarningYesNo");
    case Box::Information:
        return QStringLiteral("Information");
    case Box::InformationYesNo:
        return QStringLiteral("InformationYesNo");
    }
    // Flag values outside the named set show as their number.
    return QString::number(int(flags));
}

char *toString(Box flags)
{
    // QTest deletes the string it gets from toString, so the copy is heap-allocated with qstrdup.
    return qstrdup(qPrintable(BoxName(flags)));
}

namespace {
// WhenModal calls whose window has not come yet.
struct PendingModal {
    // QPointer goes null if the timer is deleted, which ExpectNoPendingModals checks before
    // touching it.
    QPointer<QTimer> timer;
    std::source_location where;
};
QList<PendingModal> &PendingModals()
{
    static QList<PendingModal> pending;
    return pending;
}

void Forget(QTimer *timer)
{
    // Dropping the wait from the list keeps the end-of-test check from reporting it; deleteLater
    // is used because this runs inside the timer's own timeout.
    PendingModals().removeIf([timer](const PendingModal &p) { return p.timer == timer; });
    timer->stop();
    timer->deleteLater();
}

void CloseWindow(QWidget *window)
{
    // A dialog is rejected so that its exec() returns; any other window is closed.
    if (auto *dialog = qobject_cast<QDialog *>(window))
        dialog->reject();
    else
        window->close();
}

// Fails the test for each WhenModal whose window has not come, and drops
// them: their actions would otherwise run on a later test's window.
void ExpectNoPendingModals()
{
    // Takes the list and leaves it empty in one step, so the next test starts with no pending
    // waits.
    const QList<PendingModal> pending = std::exchange(PendingModals(), {});
    for (const PendingModal &p : pending) {
        if (p.timer) {
            p.timer->stop();
            p.timer->deleteLater();
        }
        QTest::qFail("no modal window appeared", p.where.file_name(), int(p.where.line()));
    }
}
} // namespace

namespace {
void FailAt(const QString &message, const std::source_location &where)
{
    QTest::qFail(qPrintable(message), where.file_name(), int(where.line()));
}
} // namespace

TestShop::TestShop(const QDateTime &now, std::source_location where)
{
    // The shared application state is reset before anything reads it.
    App() = AppState{};
    SetProgramFolder(m_dir.path());
    setClock(now);
    SetDelay([](int) {});
    SetMessageService(&messages);
    // The handler captures this TestShop, which is why the destructor clears it before the object
    // goes.
    store::SetDataFaultHandler([this](const QString &message) { dataFaults << message; });
    if (!QFile::copy(deliveredTemplate(), databasePath())
        || !QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner))
        FailAt(QStringLiteral("could not copy the test shop's database to ") + databasePath(), where);
    else if (!App().Database.open(databasePath(), store::DatabasePassword()))
        FailAt(QStringLiteral("could not open the test shop's database: ") + App().Database.lastError(), where);
}

TestShop::~TestShop()
{
    // In the program a data fault ends the run: a test fails on one that it
    // did not expect and take out of dataFaults.
    if (!dataFaults.isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("unexpected data fault: ") + dataFaults.first()), __FILE__, __LINE__);
    // Leftover scripted answers mean a question the test expected was never shown.
    if (!messages.unusedAnswers().isEmpty())
        QTest::qFail(qPrintable(
                         QStringLiteral("%1 scripted answer(s) never asked for").arg(messages.unusedAnswers().size())),
                     __FILE__, __LINE__);
    ExpectNoPendingModals();
    // Resets come only after the checks above, which still read the messages and pending waits.
    App() = AppState{};
    SetMessageService(nullptr);
    store::SetDataFaultHandler({});
    SetProgramFolder({});
    SetClock({});
    SetDelay({});
}

QString TestShop::databasePath() const
{
    return QDir(m_dir.path()).filePath(QString::fromUtf8(DatabaseFileName));
}

void TestShop::setClock(const QDateTime &now)
{
    SetClock([now] { return now; });
}

bool TestShop::exec(const QString &sql, const QVariantList &params, std::source_location where)
{
    if (App().Database.execute(sql, params))
        return true;
    FailAt(QStringLiteral("set-up statement failed: %1\n   %2").arg(App().Database.lastError(), sql), where);
    return false;
}

QVariant TestShop::scalar(const QString &sql, const QVariantList &params)
{
    // Returns the first column of the first row: invalid when there are no rows or the value is
    // empty, a double for numbers and text for every other kind.
    store::Recordset rs = App().Database.query(sql, params);
    if (rs.isEof())
        return {};
    const store::Field f = rs.field(1);
    switch (f.kind()) {
    case store::FieldKind::Empty:
        return {};
    case store::FieldKind::Number:
        return f.number();
    default:
        return f.text();
    }
}

int TestShop::count(const QString &table)
{
    // The table name is put into brackets as given, not passed as a parameter.
    return scalar(QStringLiteral("select count(*) from [%1]").arg(table)).toInt();
}

int TestShop::addProduct(const QString &name, const QString &spec, const QString &unit, double stock,
                         const QString &cost, const QString &price, std::source_location where)
{
    if (!exec(QStringLiteral(
                  "insert into [库存表] ([商品名称],[规格],[单位],[库存量],[进价],[售价]) values (?,?,?,?,?,?)"),
              {name, spec, unit, stock, cost, price}, where))
        return 0;
    // The new product's rowid, or 0 when the insert failed.
    return scalar(QStringLiteral("select last_insert_rowid()")).toInt();
}

void TestShop::addUser(const QString &name, const QString &password, bool allRights, std::source_location where)
{
    // Every rights column gets the same value, 1 or 0.
    const int r = allRights ? 1 : 0;
    exec(QStringLiteral("insert into [用户信息] ([用户名],[密码],[用户管理],[库存管理],[销售记录],[今日销售],"
                        "[清空数据库]) values (?,?,?,?,?,?,?)"),
         {name, QuickPasswordHash(password), r, r, r, r, r}, where);
}

QWidget *StandInHolder()
{
    // Made once and never deleted, so it lasts for the whole test program.
    static QWidget *holder = new QWidget;
    return holder;
}

void WhenModal(std::function<void(QWidget *modal)> action, std::source_location where)
{
    // Parented to the application so the timer outlives the calling test's locals.
    auto *timer = new QTimer(qApp);
    PendingModals().append({timer, where});
    // 2000 polls at 10 ms come to about 20 s; the counter is shared, so every copy of the lambda
    // sees the same count.
    auto remaining = std::make_shared<int>(2000); // polls: about 20 s
    QObject::connect(timer, &QTimer::timeout, [timer, action, remaining, where] {
        QWidget *modal = QApplication::activeModalWidget();
        // Only a visible modal window counts. The wait is forgotten before the action runs, so the
        // action may itself call WhenModal.
        if (modal && modal->isVisible()) {
            Forget(timer);
            const QPointer<QWidget> window(modal);
            action(modal);
            // Otherwise a failed action would leave the window open and its opener would never
            // return; the QPointer covers the case where the action has deleted the window.
            if (QTest::currentTestFailed() && window && window->isVisible())
                CloseWindow(window);
        } else if (--*remaining <= 0) {
            Forget(timer);
            QTest::qFail("no modal window appeared", where.file_name(), int(where.line()));
        }
    });
    timer->start(10);
}

void CheckModal(std::function<void(QWidget *modal)> checks, std::source_location where)
{
    WhenModal(
        [checks](QWidget *modal) {
            // The guard closes the window even when a check fails and returns early.
            const auto closeAnyway = qScopeGuard([window = QPointer<QWidget>(modal)] {
                if (window)
                    window->close();
            });
            checks(modal);
        },
        where);
}

void TypeText(QWidget *target, const QString &text)
{
    for (const QChar c : text) {
        // Key code 0 with the character as event text, so the target receives typed text rather
        // than a particular key.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }
}

void TestShop::installTemplates(std::source_location where) const
{
    // The template folder is fixed at build time.
    const QDir source(QStringLiteral(LANHE_TEMPLATE_DIR));
    const QStringList names = source.entryList({QStringLiteral("*.grf")}, QDir::Files);
    // An empty folder fails the test, and the loop below then copies nothing.
    if (names.isEmpty())
        FailAt(QStringLiteral("no report templates in ") + source.path(), where);
    for (const QString &name : names) {
        const QString target = QDir(m_dir.path()).filePath(name);
        if (!QFile::copy(source.filePath(name), target))
            FailAt(QStringLiteral("could not copy %1 to %2").arg(name, target), where);
    }
}

void CheckTextsFit(QWidget *window)
{
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        // The room is the button's content rectangle as its style gives it; TextShowMnemonic keeps
        // mnemonic ampersands out of the measured width.
        const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
        QVERIFY2(text.width() <= room.width() && text.height() <= room.height(), NameOf(button).constData());
    }
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (label->text().isEmpty())
            continue;
        // Flags 0 measure the text without word wrapping, so a wrapped label is checked at its
        // unwrapped width.
        const QSize text = label->fontMetrics().size(0, label->text());
        const QRect room = label->contentsRect();
        QVERIFY2(text.width() <= room.width() && text.height() <= room.height(), NameOf(label).constData());
    }
    for (QCheckBox *box : window->findChildren<QCheckBox *>()) {
        if (box->text().isEmpty())
            continue;
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        const QSize text = box->fontMetrics().size(Qt::TextShowMnemonic, box->text());
        QVERIFY2(text.width() <= room.width() && text.height() <= room.height(), NameOf(box).constData());
    }
    // Group boxes are checked by their minimum width hint; line edits and combo boxes by height
    // only.
    for (QGroupBox *group : window->findChildren<QGroupBox *>())
        QVERIFY2(group->minimumSizeHint().width() <= group->width(), NameOf(group).constData());
    for (QLineEdit *edit : window->findChildren<QLineEdit *>())
        QVERIFY2(edit->sizeHint().height() <= edit->height(), NameOf(edit).constData());
    for (QComboBox *combo : window->findChildren<QComboBox *>())
        QVERIFY2(combo->sizeHint().height() <= combo->height(), NameOf(combo).constData());
}

namespace {
QStringList pdfText(const QString &path, QStringList options)
{
    QProcess pdftotext;
    // The trailing "-" sends the text to standard output. options is taken by value, so the
    // appends leave the caller's list unchanged.
    pdftotext.start(QStringLiteral(LANHE_PDFTOTEXT),
                    options << QStringLiteral("-enc") << QStringLiteral("UTF-8") << path << QStringLiteral("-"));
    // A run longer than 30 s or a non-zero exit fails the test and yields no pages.
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) {
        QTest::qFail(qPrintable(QStringLiteral("pdftotext could not read ") + path), __FILE__, __LINE__);
        return {};
    }
    // Strips all whitespace, including the ideographic space U+3000, so comparisons ignore layout
    // spacing.
    static const QRegularExpression blank(QStringLiteral("[\\s\\x{3000}]+"));
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast(); // pdftotext ends the last page with a form feed too
    for (QString &page : pages)
        page.remove(blank);
    return pages;
}
} // namespace

QStringList PdfPages(const QString &path)
{
    // -layout keeps the page's physical arrangement, while PdfPagesAsDrawn uses -raw to keep
    // content-stream order.
    return pdfText(path, {QStringLiteral("-layout")});
}

QStringList PdfPagesAsDrawn(const QString &path)
{
    return pdfText(path, {QStringLiteral("-raw")});
}
