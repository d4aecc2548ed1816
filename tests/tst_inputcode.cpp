// The input-code match the product, customer and supplier pickers filter
// with: plain pieces of a name, pinyin initials of consecutive characters
// (every reading of a polyphonic character), and the two mixed.

#include "core/sales/InputCodeMatch.h"
#include "core/sales/PinyinInitials.h"
#include "core/sales/ProductListModel.h"

#include <QStringDecoder>
#include <QTest>

class InputCodeTest : public QObject {
    Q_OBJECT
private slots:
    void match_data();
    void match();
    void oneMatcherServesManyNames();
    void typingListsWhatAFreshFilterLists_data();
    void typingListsWhatAFreshFilterLists();
    void nameKeysRuleOutNoFoundName();
    void listedRowsAreTheMatcherFinds_data();
    void listedRowsAreTheMatcherFinds();
    void everyGb2312CharacterHasInitials();
};

void InputCodeTest::match_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<bool>("found");

    struct Case {
        const char *title;
        const char *typed;
        const char *name;
        bool found;
        bool ignoreCase = true;
    };
    const Case cases[] = {
        // Pinyin initials, anywhere in the name.
        {"initials", "pg", "苹果", true},
        {"initials upper case", "PG", "苹果", true},
        {"initials inside the name", "pg", "红富士苹果", true},
        {"initials of three", "yhk", "银行卡", true},
        {"行 read xing", "yxk", "银行卡", true},
        {"行 read xing in 行李箱", "xlx", "行李箱", true},
        {"行 read hang in 行李箱", "hlx", "行李箱", true},
        {"长 read chang", "cc", "长城", true},
        {"长 read zhang", "zc", "长城", true},
        {"重 read zhong", "zl", "重量", true},
        {"重 read chong", "cl", "重量", true},
        {"鑫 outside the common set", "xy", "鑫源五金", true},
        {"喆 outside the common set", "wz", "王喆", true},
        {"character beyond the BMP", "gf", "钢𫓧", true},
        {"after a character beyond the BMP", "x", "𫓧𫓶", true},
        // Plain pieces and letter case.
        {"Chinese piece", "螺丝", "不锈钢螺丝", true},
        {"Latin piece, case ignored", "ab", "xABy", true},
        {"whole name", "M6螺丝", "M6螺丝", true},
        {"case kept when asked", "ab", "xABy", false, false},
        {"initials blind to case even so", "PG", "苹果", true, false},
        // Mixed typing: ASCII of the name matches itself.
        {"ASCII then initials", "m6ls", "M6螺丝", true},
        {"upper-case mix", "M6LS", "M6螺丝", true},
        {"digit then initial", "6l", "M6螺丝", true},
        {"character then initial", "螺s", "螺丝", true},
        {"character found at its second place", "螺丝", "螺母螺丝", true},
        {"character then initial at its second place", "螺s", "螺母螺丝", true},
        {"character at the very end", "丝", "M6螺丝", true},
        {"character not in the name", "钉", "M6螺丝", false},
        {"character as the name's last, more typed", "丝钉", "M6螺丝", false},
        {"character after a pair beyond the BMP", "钢", "𫓧钢", true},
        {"blank matches blank", "m6 ls", "M6 螺丝", true},
        {"full-width name", "m6", "Ｍ６螺丝", true},
        {"full-width typing", "ｐｇ", "苹果", true},
        // Nothing is skipped, nothing is made up.
        {"skipping a character", "pz", "苹果汁", false},
        {"consecutive three", "pgz", "苹果汁", true},
        {"skipping the middle", "yk", "银行卡", false},
        {"skipping a blank", "m6ls", "M6 螺丝", false},
        {"historical reading left out", "lz", "果汁", false},
        {"letter for a Latin letter", "a", "B", false},
        {"digit for a character", "1", "一", false},
        {"no such initials", "xyz", "苹果", false},
        // Lengths and empty texts.
        {"typed longer than the name", "pgzz", "苹果汁", false},
        {"characters beyond the name", "苹果汁饮料", "苹果汁", false},
        {"empty typed text", "", "苹果", true},
        {"empty typed text, empty name", "", "", true},
        {"empty name", "a", "", false},
    };
    for (const Case &c : cases)
        QTest::newRow(c.title) << QString::fromUtf8(c.typed) << QString::fromUtf8(c.name) << c.ignoreCase << c.found;
}

void InputCodeTest::match()
{
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(bool, ignoreCase);
    QFETCH(bool, found);
    QCOMPARE(InputCodeMatch(typed, name, ignoreCase), found);
}

void InputCodeTest::oneMatcherServesManyNames()
{
    const InputCodeMatcher matcher(QStringLiteral("xlx"));
    const QStringList names{"行李箱", "苹果", "", "小拉箱", "旅行李箱", "行李"};
    QStringList found;
    for (const QString &name : names)
        if (matcher.matches(name))
            found << name;
    QCOMPARE(found, (QStringList{"行李箱", "小拉箱", "旅行李箱"}));
}

namespace {
ProductItems NamedProducts(const QStringList &names)
{
    ProductItems items;
    for (int i = 0; i < names.size(); ++i)
        items.append(i + 1, names[i], u"", u"");
    return items;
}

QList<qint64> ListedIds(const ProductListModel &model)
{
    QList<qint64> ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.productId(row);
    return ids;
}

// The combo's text after a keystroke, as the picker hands it on.
void Filter(ProductListModel &model, const QString &typed)
{
    if (typed.isEmpty())
        model.listAll();
    else
        model.listMatching(typed);
}
} // namespace

// The combo's text after each keystroke: adding to it may narrow the last
// rows, anything else must look at every name again.
void InputCodeTest::typingListsWhatAFreshFilterLists_data()
{
    QTest::addColumn<QStringList>("steps");
    const QString highHalf(QChar(0xD86D)); // the first half of 𫓧
    QTest::newRow("initials typed on") << QStringList{"p", "pg", "pgz", "pgzz"};
    QTest::newRow("characters typed on") << QStringList{"螺", "螺丝", "螺丝钉"};
    QTest::newRow("backspace") << QStringList{"螺丝钉", "螺丝", "螺", "p", "pg", "pgz", "pg", "p"};
    QTest::newRow("last character replaced") << QStringList{"p", "pg", "pz", "pzz", "pgz"};
    QTest::newRow("pasted over") << QStringList{"螺丝", "苹果", "果汁", "m6"};
    QTest::newRow("cleared and typed again") << QStringList{"pg", "", "p", "pg", "", "螺"};
    QTest::newRow("ASCII and initials mixed") << QStringList{"m", "m6", "m6l", "m6ls", "m6l", "m6lx", "m6 ", "m6 l"};
    QTest::newRow("characters and initials mixed") << QStringList{"螺", "螺s", "螺sd", "螺丝d", "不x", "不xg"};
    QTest::newRow("character typed first, again and after others")
        << QStringList{"丝", "螺丝", "丝", "s丝", "丝", "螺", "螺螺", "螺", "", "帽", "螺帽"};
    QTest::newRow("行 read xing and hang")
        << QStringList{"x", "xl", "xlx", "hlx", "h", "hl", "hlx", "y", "yh", "yhk", "yxk"};
    QTest::newRow("letter case and full width") << QStringList{"P", "PG", "pg", "ｐ", "ｐｇ", "M", "M6", "Ｍ６"};
    QTest::newRow("surrogate pair completed")
        << QStringList{"钢", "钢" + highHalf, QStringLiteral("钢𫓧"), "g", "g" + highHalf, QStringLiteral("g𫓧")};
}

void InputCodeTest::typingListsWhatAFreshFilterLists()
{
    QFETCH(QStringList, steps);
    const QStringList names{"苹果",     "红富士苹果", "苹果汁",     "PG电源", "pgz",    "M6螺丝", "M6 螺丝",
                            "Ｍ６螺丝", "螺丝钉",     "不锈钢螺丝", "螺帽",   "行李箱", "小拉箱", "旅行李箱",
                            "银行卡",   "钢𫓧",       "果汁",       "",       "长城",   "螺螺帽", "丝丝螺"};
    ProductListModel typing;
    typing.setProducts(NamedProducts(names));
    for (const QString &typed : steps) {
        Filter(typing, typed);
        ProductListModel fresh;
        fresh.setProducts(NamedProducts(names));
        Filter(fresh, typed);
        QVERIFY2(ListedIds(typing) == ListedIds(fresh), qPrintable(typed));
    }
}

// A name's key may let through a name the typed text does not find, never
// hold back one it finds, and where it decides alone it is the match itself:
// every character of the BMP, and a pair, as a name against a typed
// character of each kind.
void InputCodeTest::nameKeysRuleOutNoFoundName()
{
    QStringList names{QStringLiteral("𫓧"), QStringLiteral("钢𫓧")};
    for (char16_t c = 0x20; c < 0xFFFE; ++c)
        if (!QChar::isSurrogate(c))
            names << QString(QChar(c));
    QStringList typed{QString(QChar(0xD86D)), QStringLiteral("𫓧"), "行", "螺", "丝", "　", "ǅ"};
    for (char16_t c = 0x20; c < 0x250; ++c)
        typed << QString(QChar(c));
    for (char16_t c = 0xFF01; c <= 0xFF5E; ++c)
        typed << QString(QChar(c));
    typed << QString(QChar(0x212A)) << QString(QChar(0x017F)) << "Ω"
          << "ω"
          << "Ａ６";
    std::vector<std::uint64_t> keys;
    for (const QString &name : names)
        keys.push_back(InputCodeKeyOf(name));
    for (const bool ignoreCase : {true, false}) {
        for (const QString &t : typed) {
            const InputCodeMatcher matcher(t, ignoreCase);
            for (size_t i = 0; i < keys.size(); ++i)
                if (matcher.mayMatch(keys[i]) != matcher.matches(names[qsizetype(i)])
                    && (matcher.keyDecides() || !matcher.mayMatch(keys[i])))
                    QFAIL(qPrintable(QStringLiteral("\"%1\" against \"%2\" (case %3)")
                                         .arg(t, names[qsizetype(i)], ignoreCase ? "ignored" : "kept")));
        }
    }
}

// The list's rows are the names the matcher finds, whether the typed text
// came first or the rows did, and whatever the key lets through: "\\" has
// the key bit of "6", 丝 (si) the bit of "s".
void InputCodeTest::listedRowsAreTheMatcherFinds_data()
{
    QTest::addColumn<QString>("typed");
    for (const char *typed :
         {"p", "P",    "ｐ",   "s",  "S",      "6",      "６",     "M",      "m6",    "\\", "螺",  "行",
          "x", "h",    "k",    "K",  "\u212A", "\u017F", " ",      "　",     "-",     "pg", "螺s", "\xF0\xAB\x93\xA7",
          "z", "螺螺", "丝螺", "钉", "か",     "\u2E7F", "\u2E80", "\u9FFF", "\uA000"})
        QTest::newRow(typed) << QString::fromUtf8(typed);
    QTest::newRow("half of a pair") << QString(QChar(0xD86D));
}

void InputCodeTest::listedRowsAreTheMatcherFinds()
{
    QFETCH(QString, typed);
    const QStringList names{"苹果",   "PG电源", "pgz",        "M6螺丝", "Ｍ６螺丝",
                            "m-6",    "螺丝钉", "不锈钢螺丝", "行李箱", "银行卡",
                            "Kelvin", "\u212A", "\u017Fa",    "钢𫓧",   QString(QChar(0xD86D)),
                            "\\",     "a b",    "全　角",     "",       "长城",
                            "ZZ",     "螺螺帽", "丝丝螺",     "かな",   "\u2E7F\u2E80\u9FFF\uA000"};
    QList<qint64> found;
    for (int i = 0; i < names.size(); ++i)
        if (InputCodeMatch(typed, names[i]))
            found << i + 1;

    ProductListModel loaded;
    loaded.setProducts(NamedProducts(names));
    Filter(loaded, typed);
    QCOMPARE(ListedIds(loaded), found);

    // Typed while the list still loads: the rows come in slices after it.
    ProductListModel loading;
    Filter(loading, typed);
    for (qsizetype first = 0; first < names.size(); first += 7) {
        loading.addProducts([&](ProductItems &items) {
            for (qsizetype i = first; i < qMin(first + 7, names.size()); ++i)
                items.append(i + 1, names[i], u"", u"");
        });
    }
    QCOMPARE(ListedIds(loading), found);
    // And typed again into the emptied box once every slice is in.
    loading.listAll();
    Filter(loading, typed);
    QCOMPARE(ListedIds(loading), found);
}

// The generated table covers every character of GB2312 (levels 1 and 2),
// the set a shop's product names are overwhelmingly written in.
void InputCodeTest::everyGb2312CharacterHasInitials()
{
    QStringDecoder gb("GB2312");
    if (!gb.isValid())
        QSKIP("this Qt has no GB2312 decoder");
    QString missing;
    int checked = 0;
    for (int row = 0xB0; row <= 0xF7; ++row) {
        for (int cell = 0xA1; cell <= 0xFE; ++cell) {
            if (row == 0xD7 && cell > 0xF9) // the end of level 1 is unassigned
                break;
            const char bytes[] = {char(row), char(cell)};
            const QString c = gb.decode(QByteArrayView(bytes, 2));
            QCOMPARE(c.size(), 1);
            ++checked;
            if (PinyinInitials(c.at(0).unicode()) == 0)
                missing += c;
        }
    }
    QCOMPARE(checked, 6763);
    QCOMPARE(missing, QString());
}

QTEST_APPLESS_MAIN(InputCodeTest)
#include "tst_inputcode.moc"
