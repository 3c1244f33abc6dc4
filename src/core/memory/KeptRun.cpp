// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/memory/KeptRun.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QtEndian>
#include <iterator>
#include <limits>
#include <utility>
#include <variant>

namespace memory {
namespace {

// The texts of a kept run, for translation.
struct KeptRunText {
    // Gives the texts a tr() whose translation context is KeptRun.
    Q_DECLARE_TR_FUNCTIONS(KeptRun)
};

// Prefers the driver's own message and falls back to Qt's text when the driver gave none.
QString reasonOf(const QSqlError& error) {
    const QString reason = error.databaseText().trimmed();
    return reason.isEmpty() ? error.text().trimmed() : reason;
}

// The draw order as 4-byte little-endian numbers, the flags as one byte each,
// the answers each as its UTF-8 bytes after their length (4 bytes
// little-endian), the keys one after the other.
QByteArray packNumbers(const std::vector<qint32>& numbers) {
    // Each number takes a fixed 4 bytes, so {2, 0, 1} becomes 12 bytes, and unpackOrder reads them
    // back 4 at a time.
    QByteArray bytes(static_cast<qsizetype>(numbers.size()) * 4, '\0');
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        qToLittleEndian(numbers[i], bytes.data() + i * 4);
    }
    return bytes;
}

// Only bytes 0 and 1 are written, and unpackFlags refuses any other byte.
QByteArray packFlags(const std::vector<bool>& flags) {
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(flags.size()));
    for (const bool f : flags) bytes.append(f ? '\1' : '\0');
    return bytes;
}

// Example: "ab" becomes 02 00 00 00 61 62, and an empty answer becomes four zero bytes. The length
// counts UTF-8 bytes, not characters.
QByteArray packTexts(const QStringList& texts) {
    QByteArray bytes;
    for (const QString& t : texts) {
        const QByteArray utf8 = t.toUtf8();
        char length[4];
        qToLittleEndian(static_cast<quint32>(utf8.size()), length);
        bytes.append(length, 4);
        bytes.append(utf8);
    }
    return bytes;
}

// Keys are appended without separators. unpackKeys cuts the blob every kKeySize bytes, so keys
// read back only when each is exactly that long.
QByteArray packKeys(const std::vector<Key>& keys) {
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(keys.size()) * kKeySize);
    for (const Key& k : keys) bytes.append(k);
    return bytes;
}

// A row's values, read strictly: any value of the wrong kind or size names
// its column as damaged.
class RowReader {
  public:
    // Holds a reference to the query, so the reader must not outlive it. It records only the first
    // column that fails.
    explicit RowReader(const QSqlQuery& q) : q_(q) {}

    const QString& damaged() const { return damaged_; }

    std::optional<qint64> integer(int column, const char* name) {
        const QVariant v = q_.value(column);
        bool ok = false;
        // A blob is refused even if its bytes would convert to a number, and so is NULL.
        const qint64 n = v.typeId() == QMetaType::QByteArray ? 0 : v.toLongLong(&ok);
        if (v.isNull() || !ok) return fail(name);
        return n;
    }
    // Any integer other than 0 or 1 marks the column as damaged.
    std::optional<bool> flag(int column, const char* name) {
        const auto n = integer(column, name);
        if (!n) return std::nullopt;
        if (*n != 0 && *n != 1) return fail(name);
        return *n == 1;
    }
    std::optional<QString> text(int column, const char* name) {
        const QVariant v = q_.value(column);
        if (v.typeId() != QMetaType::QString) return fail(name);
        return v.toString();
    }
    std::optional<QByteArray> blob(int column, const char* name) {
        const QVariant v = q_.value(column);
        if (v.typeId() != QMetaType::QByteArray) return fail(name);
        return v.toByteArray();
    }

    // Returns nullopt_t, so each reader can `return fail(name)` whatever optional type it yields.
    // Later failures do not replace the first name.
    std::nullopt_t fail(const char* name) {
        if (damaged_.isEmpty()) damaged_ = QString::fromLatin1(name);
        return std::nullopt;
    }

  private:
    const QSqlQuery& q_;
    QString damaged_;
};

std::optional<std::vector<Key>> unpackKeys(const QByteArray& bytes) {
    // An empty blob is refused, so a kept run always has at least one key.
    if (bytes.isEmpty() || bytes.size() % kKeySize != 0) return std::nullopt;
    std::vector<Key> keys;
    keys.reserve(static_cast<std::size_t>(bytes.size() / kKeySize));
    for (qsizetype at = 0; at < bytes.size(); at += kKeySize)
        keys.push_back(bytes.mid(at, kKeySize));
    return keys;
}

// Every entry a question index below `questions`.
std::optional<std::vector<qint32>> unpackOrder(const QByteArray& bytes, qsizetype questions) {
    if (bytes.isEmpty() || bytes.size() % 4 != 0) return std::nullopt;
    std::vector<qint32> order;
    order.reserve(static_cast<std::size_t>(bytes.size() / 4));
    for (qsizetype at = 0; at < bytes.size(); at += 4) {
        const auto q = qFromLittleEndian<qint32>(bytes.constData() + at);
        // Every entry must index one of the exam's keys. With 3 keys, an entry of 3 or -1 refuses
        // the whole order.
        if (q < 0 || q >= questions) return std::nullopt;
        order.push_back(q);
    }
    return order;
}

// Exactly `count` texts that fill the bytes.
std::optional<QStringList> unpackTexts(const QByteArray& bytes, qsizetype count) {
    QStringList texts;
    texts.reserve(count);
    qsizetype at = 0;
    // Reads exactly `count` length-prefixed texts. Each length is checked against the bytes that
    // remain before it is used, and the comparison is done unsigned so a large length cannot wrap.
    while (texts.size() < count) {
        if (bytes.size() - at < 4) return std::nullopt;
        const auto length = qFromLittleEndian<quint32>(bytes.constData() + at);
        at += 4;
        if (length > static_cast<quint64>(bytes.size() - at)) return std::nullopt;
        texts << QString::fromUtf8(bytes.constData() + at, static_cast<qsizetype>(length));
        at += static_cast<qsizetype>(length);
    }
    // Leftover bytes after the last text make the blob damaged too. Example: count 1 over 02 00 00
    // 00 61 62 yields "ab" with `at` = 6, the full size.
    if (at != bytes.size()) return std::nullopt;
    return texts;
}

std::optional<std::vector<bool>> unpackFlags(const QByteArray& bytes, qsizetype count) {
    // There must be one byte per drawn question.
    if (bytes.size() != count) return std::nullopt;
    std::vector<bool> flags;
    flags.reserve(static_cast<std::size_t>(count));
    for (const char c : bytes) {
        if (c != '\0' && c != '\1') return std::nullopt;
        flags.push_back(c == '\1');
    }
    return flags;
}

// The order of these columns must match both the indexes rowOf reads and the placeholders
// writeKeptRun binds by position. Column 1, format, is selected but skipped by rowOf, because
// readKeptRun checks it first.
const QString kColumns = QStringLiteral(
    "exam_path, format, kind, show_answers, show_numbers, clock_off, started_ms, "
    "questions_text, minutes_text, exam_keys, draw_order, answers, flags, position, "
    "seconds_left, paused");

// Reads the row `q` stands on; the name of the first damaged column when it
// cannot be used.
std::variant<KeptRun, QString> rowOf(const QSqlQuery& q) {
    // Reads every column even after a failure. A check that depends on another column (order on
    // keys, answers and flags on order, position on order) is skipped when that column already
    // failed, so the name reported is the first failure in reading order.
    RowReader r(q);
    KeptRun k;
    const auto path = r.text(0, "exam_path");
    std::optional<run::RunKind> kind;
    if (const auto code = r.integer(2, "kind")) {
        kind = run::runKindFromKeptCode(*code).kind;
        if (!kind) r.fail("kind");
    }
    const auto answers = r.flag(3, "show_answers");
    const auto numbers = r.flag(4, "show_numbers");
    const auto clockOff = r.flag(5, "clock_off");
    const auto started = r.integer(6, "started_ms");
    const auto questionsText = r.text(7, "questions_text");
    const auto minutesText = r.text(8, "minutes_text");
    std::optional<std::vector<Key>> keys;
    if (const auto bytes = r.blob(9, "exam_keys")) {
        keys = unpackKeys(*bytes);
        if (!keys) r.fail("exam_keys");
    }
    std::optional<std::vector<qint32>> order;
    if (const auto bytes = r.blob(10, "draw_order"); bytes && keys) {
        order = unpackOrder(*bytes, static_cast<qsizetype>(keys->size()));
        if (!order) r.fail("draw_order");
    }
    const auto count = order ? static_cast<qsizetype>(order->size()) : 0;
    std::optional<QStringList> given;
    if (const auto bytes = r.blob(11, "answers"); bytes && order) {
        given = unpackTexts(*bytes, count);
        if (!given) r.fail("answers");
    }
    std::optional<std::vector<bool>> flags;
    if (const auto bytes = r.blob(12, "flags"); bytes && order) {
        flags = unpackFlags(*bytes, count);
        if (!flags) r.fail("flags");
    }
    const auto position = r.integer(13, "position");
    // Since unpackOrder refuses an empty order, count is at least 1 and position 0 is always
    // allowed.
    if (position && order && (*position < 0 || *position >= count)) r.fail("position");
    const auto seconds = r.integer(14, "seconds_left");
    // Range-checked here because the value is narrowed to qint32 when the state is built.
    if (seconds && (*seconds < std::numeric_limits<qint32>::min() ||
                    *seconds > std::numeric_limits<qint32>::max()))
        r.fail("seconds_left");
    const auto paused = r.flag(15, "paused");
    // Past this point every optional holds a value, because each one that stayed empty has called
    // fail.
    if (!r.damaged().isEmpty()) return r.damaged();

    k.examPath = *path;
    k.examKeys = std::move(*keys);
    k.kind = *kind;
    k.settings = {*answers, *numbers, *clockOff};
    k.startedMs = *started;
    k.state = {*questionsText,
               *minutesText,
               std::move(*order),
               std::move(*given),
               std::move(*flags),
               static_cast<qint32>(*position),
               static_cast<qint32>(*seconds),
               *paused};
    return k;
}

}  // namespace

// Compares the whole key list in order, so the same keys in a different order count as a different
// exam.
bool isSameExam(const KeptRun& kept, const std::vector<Key>& keys) { return kept.examKeys == keys; }

std::optional<QString> createKeptRunTable(const QSqlDatabase& db) {
    QSqlQuery q(db);
    // IF NOT EXISTS makes the call repeatable. exam_path is the whole key of a WITHOUT ROWID
    // table, so each path keeps at most one run.
    if (q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS kept_run ("
                              " exam_path TEXT PRIMARY KEY NOT NULL,"
                              " format INTEGER NOT NULL,"
                              " kind INTEGER NOT NULL,"
                              " show_answers INTEGER NOT NULL,"
                              " show_numbers INTEGER NOT NULL,"
                              " clock_off INTEGER NOT NULL,"
                              " started_ms INTEGER NOT NULL,"
                              " questions_text TEXT NOT NULL,"
                              " minutes_text TEXT NOT NULL,"
                              " exam_keys BLOB NOT NULL,"
                              " draw_order BLOB NOT NULL,"
                              " answers BLOB NOT NULL,"
                              " flags BLOB NOT NULL,"
                              " position INTEGER NOT NULL,"
                              " seconds_left INTEGER NOT NULL,"
                              " paused INTEGER NOT NULL"
                              ") WITHOUT ROWID"))) {
        return std::nullopt;
    }
    return reasonOf(q.lastError());
}

std::optional<QString> prepareKeeping(const QSqlDatabase& db) {
    // With journal_mode PERSIST, SQLite keeps the journal file between transactions instead of
    // deleting it. synchronous NORMAL syncs less often than FULL. Both are set before the table is
    // made.
    for (const char* pragma : {"PRAGMA journal_mode = PERSIST", "PRAGMA synchronous = NORMAL"}) {
        QSqlQuery q(db);
        if (!q.exec(QString::fromLatin1(pragma))) return reasonOf(q.lastError());
    }
    return createKeptRunTable(db);
}

// Does not make the table, so prepareKeeping or createKeptRunTable must have run on this database.
// OR REPLACE overwrites any run already kept for the same exam path.
std::optional<QString> writeKeptRun(const QSqlDatabase& db, const KeptRun& kept) {
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("INSERT OR REPLACE INTO kept_run (%1) "
                                  "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                       .arg(kColumns))) {
        return reasonOf(q.lastError());
    }
    const run::ExamRun::Saved& s = kept.state;
    // The values follow kColumns one for one, including the format number at index 1.
    const QVariant values[] = {
        kept.examPath,
        kKeptRunFormat,
        run::keptCodeOf(kept.kind),
        kept.settings.mayShowAnswers ? 1 : 0,
        kept.settings.showsNumbers ? 1 : 0,
        kept.settings.isClockOff ? 1 : 0,
        kept.startedMs,
        // Never a null text, which the table refuses.
        s.numQuestionText.isNull() ? QStringLiteral("") : s.numQuestionText,
        s.timeLimitText.isNull() ? QStringLiteral("") : s.timeLimitText,
        packKeys(kept.examKeys),
        packNumbers(s.order),
        packTexts(s.answers),
        packFlags(s.flags),
        s.position,
        s.secondsLeft,
        s.paused ? 1 : 0,
    };
    // Binds by index, which is why the array's order must match kColumns.
    for (int i = 0; i < static_cast<int>(std::size(values)); ++i) q.bindValue(i, values[i]);
    if (q.exec()) return std::nullopt;
    return reasonOf(q.lastError());
}

std::optional<QString> removeKeptRun(const QSqlDatabase& db, const QString& examPath) {
    // Making the table first lets a removal on a file that never kept a run succeed. Deleting a
    // path that has no row is also no error.
    if (const auto error = createKeptRunTable(db)) return error;
    QSqlQuery q(db);
    if (q.prepare(QStringLiteral("DELETE FROM kept_run WHERE exam_path = ?"))) {
        q.bindValue(0, examPath);
        if (q.exec()) return std::nullopt;
    }
    return reasonOf(q.lastError());
}

// Gives a default KeptRead when no run is kept for the path, a Kept read with the run, and Refused
// with a reason otherwise.
KeptRead readKeptRun(const QSqlDatabase& db, const QString& examPath) {
    const auto refused = [](QString reason) {
        return KeptRead{KeptRead::Step::Refused, {}, std::move(reason)};
    };
    // The format first: a newer row may have columns this version never knew.
    QSqlQuery format(db);
    format.setForwardOnly(true);
    if (!format.prepare(QStringLiteral("SELECT format FROM kept_run WHERE exam_path = ?"))) {
        return refused(reasonOf(format.lastError()));
    }
    format.bindValue(0, examPath);
    if (!format.exec()) return refused(reasonOf(format.lastError()));
    if (!format.next()) {
        if (format.lastError().isValid()) return refused(reasonOf(format.lastError()));
        return {};
    }
    bool ok = false;
    const qint64 version = format.value(0).toLongLong(&ok);
    // A newer format is refused before any other column is read.
    if (ok && version > kKeptRunFormat) {
        return refused(KeptRunText::tr("it was kept by a newer version of Quandrel"));
    }
    // Covers a format value that is not a number, or that is below 1.
    if (!ok || version < 1)
        return refused(KeptRunText::tr("it is damaged: %1").arg(QStringLiteral("format")));

    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT %1 FROM kept_run WHERE exam_path = ?").arg(kColumns))) {
        return refused(reasonOf(q.lastError()));
    }
    q.bindValue(0, examPath);
    if (!q.exec() || !q.next()) return refused(reasonOf(q.lastError()));
    // The row is read in full only after its format is known to be one this code writes.
    auto row = rowOf(q);
    if (auto* damaged = std::get_if<QString>(&row)) {
        return refused(KeptRunText::tr("it is damaged: %1").arg(*damaged));
    }
    return {KeptRead::Step::Kept, std::move(std::get<KeptRun>(row)), {}};
}

}  // namespace memory
