// Writes the table of pinyin initials that the input-code match looks
// characters up in: for every Han character with a Mandarin reading, the set
// of letters its readings begin with ("行" reads xing and hang: x and h).
//
// The readings come from the Unihan database (Unihan_Readings.txt), © Unicode,
// Inc., used under the Unicode License; see tools/NOTICE.
//
// Which readings count: kMandarin (the customary reading), the readings of
// the two modern standard dictionaries kXHC1983 and kTGHZ2013, and the
// frequency-counted kHanyuPinlu. kHanyuPinyin lists every reading a large
// historical dictionary knows (果 also "luǒ", 重 also "tóng"); it is used
// only for characters that the modern dictionaries leave out, where it is
// often the only source of a second reading.
//
// The output is a two-level table: the code point's block of 64 selects a
// block of mask numbers (identical blocks are stored once, the empty one
// too), the mask number selects the bit mask of initial letters (bit 0 = a).
//
// Usage: make_pinyin_table <bzip2 program> <Unihan_Readings.txt.bz2> <output .cpp>

#include "core/sales/PinyinInitials.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QVector>

#include <cstdint>
#include <map>
#include <vector>

namespace {

using pinyin_table::BlockShift;
constexpr int BlockSize = 1 << BlockShift;

struct Readings {
    std::uint32_t modern = 0;     // kMandarin, kXHC1983, kTGHZ2013, kHanyuPinlu
    std::uint32_t historical = 0; // kHanyuPinyin
    bool inModernDictionary = false;
};

// The letter a reading begins with, its tone mark taken off ("ǎi" → a,
// "ńg" → n); 0 when the reading does not begin with a letter.
int InitialLetter(const QString &reading)
{
    const QString plain = reading.normalized(QString::NormalizationForm_D);
    if (plain.isEmpty())
        return 0;
    const char16_t c = plain.at(0).toLower().unicode();
    return c >= u'a' && c <= u'z' ? c - u'a' + 1 : 0;
}

// The initials of one field's value. The fields write readings in a few
// ways: "xíng" (kMandarin), "0442.080:háng 1290.030:xíng" (kXHC1983,
// kTGHZ2013), "20811.060:háng,xìng" (kHanyuPinyin), "xíng(2943)"
// (kHanyuPinlu); take what follows the last colon, split at commas, cut a
// count in parentheses.
std::uint32_t InitialsOf(const QString &value)
{
    std::uint32_t mask = 0;
    for (const QString &entry : value.split(u' ', Qt::SkipEmptyParts)) {
        const QString readings = entry.mid(entry.lastIndexOf(u':') + 1);
        for (QString reading : readings.split(u',', Qt::SkipEmptyParts)) {
            reading = reading.left(reading.indexOf(u'('));
            if (const int letter = InitialLetter(reading))
                mask |= 1u << (letter - 1);
        }
    }
    return mask;
}

bool ReadUnihan(const QString &bzip2, const QString &path, std::map<char32_t, Readings> &table, QTextStream &err)
{
    QProcess unpack;
    unpack.start(bzip2, {QStringLiteral("-dc"), path});
    if (!unpack.waitForFinished(120000) || unpack.exitStatus() != QProcess::NormalExit || unpack.exitCode() != 0) {
        err << "could not unpack " << path << " with " << bzip2 << ": " << unpack.errorString() << "\n";
        return false;
    }
    const QList<QByteArray> lines = unpack.readAllStandardOutput().split('\n');
    for (const QByteArray &line : lines) {
        if (!line.startsWith("U+"))
            continue;
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() < 3)
            continue;
        const QByteArray &field = parts.at(1);
        const bool modern = field == "kMandarin" || field == "kXHC1983" || field == "kTGHZ2013"
            || field == "kHanyuPinlu";
        if (!modern && field != "kHanyuPinyin")
            continue;
        bool ok = false;
        const char32_t codePoint = parts.at(0).mid(2).toUInt(&ok, 16);
        if (!ok)
            continue;
        Readings &r = table[codePoint];
        const std::uint32_t initials = InitialsOf(QString::fromUtf8(parts.at(2)));
        if (modern)
            r.modern |= initials;
        else
            r.historical |= initials;
        if (field == "kXHC1983" || field == "kTGHZ2013")
            r.inModernDictionary = true;
    }
    if (table.empty()) {
        err << "no readings found in " << path << "\n";
        return false;
    }
    return true;
}

void WriteNumbers(QTextStream &out, const auto &numbers)
{
    int column = 0;
    for (const auto n : numbers) {
        out << n << ',';
        if (++column % 24 == 0)
            out << '\n';
    }
    out << '\n';
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 4) {
        err << "usage: make_pinyin_table <bzip2 program> <Unihan_Readings.txt.bz2> <output .cpp>\n";
        return 2;
    }
    std::map<char32_t, Readings> readings;
    if (!ReadUnihan(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), readings, err))
        return 1;

    std::map<char32_t, std::uint32_t> initials;
    for (const auto &[codePoint, r] : readings) {
        const std::uint32_t mask = r.inModernDictionary ? r.modern : (r.modern | r.historical);
        if (mask)
            initials[codePoint] = mask;
    }

    // Mask 0 (no reading) is number 0; blocks are numbered as first seen,
    // the empty block being block 0.
    std::vector<std::uint32_t> masks{0};
    std::map<std::uint32_t, std::uint16_t> maskNumber{{0, 0}};
    const char32_t first = initials.begin()->first & ~char32_t(BlockSize - 1);
    const char32_t end = (initials.rbegin()->first | char32_t(BlockSize - 1)) + 1;
    std::vector<std::uint16_t> blockOf;
    std::vector<std::uint16_t> blocks(BlockSize, 0);
    std::map<std::vector<std::uint16_t>, std::uint16_t> blockNumber{{std::vector<std::uint16_t>(BlockSize, 0), 0}};
    for (char32_t start = first; start < end; start += BlockSize) {
        std::vector<std::uint16_t> block(BlockSize, 0);
        for (int i = 0; i < BlockSize; ++i) {
            const auto found = initials.find(start + i);
            if (found == initials.end())
                continue;
            const auto [it, added] = maskNumber.try_emplace(found->second, std::uint16_t(masks.size()));
            if (added)
                masks.push_back(found->second);
            block[i] = it->second;
        }
        const auto [it, added] = blockNumber.try_emplace(block, std::uint16_t(blocks.size() / BlockSize));
        if (added)
            blocks.insert(blocks.end(), block.begin(), block.end());
        blockOf.push_back(it->second);
    }

    QSaveFile file(QString::fromLocal8Bit(argv[3]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        err << "could not write " << file.fileName() << "\n";
        return 1;
    }
    QTextStream out(&file);
    out << "// Generated by tools/make_pinyin_table from Unihan_Readings.txt\n"
           "// (© Unicode, Inc., Unicode License; see tools/NOTICE). Do not edit.\n\n"
           "#include \"core/sales/PinyinInitials.h\"\n\n"
           "namespace pinyin_table {\n\n"
        << "const char32_t First = 0x" << Qt::hex << std::uint32_t(first) << ";\n"
        << "const char32_t End = 0x" << std::uint32_t(end) << Qt::dec << ";\n"
        << "\n"
        << "// " << initials.size() << " characters\n"
        << "const std::uint16_t BlockOf[] = {\n";
    WriteNumbers(out, blockOf);
    out << "};\n\nconst std::uint16_t MaskNumbers[] = {\n";
    WriteNumbers(out, blocks);
    out << "};\n\nconst std::uint32_t Masks[] = {\n";
    WriteNumbers(out, masks);
    out << "};\n\n} // namespace pinyin_table\n";
    out.flush();
    if (!file.commit()) {
        err << "could not write " << file.fileName() << "\n";
        return 1;
    }
    return 0;
}
