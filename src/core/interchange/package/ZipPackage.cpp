// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/interchange/package/ZipPackage.h"

#include <sys/stat.h>
#include <zip.h>

#include <QCoreApplication>
#include <QDir>
#include <algorithm>

namespace interchange::package {

namespace {

// Turns the byte limits into MiB for the messages, as 256 for the default perEntry of 256 << 20.
constexpr qint64 kMiB = qint64(1) << 20;

QString libzipReason(zip_error_t* error) { return QString::fromUtf8(zip_error_strerror(error)); }

// Only the first two characters count, so "C:x" and "c:\x" have a drive letter and "1:x" has none.
bool hasDriveLetter(QStringView name) {
    return name.size() >= 2 && name[1] == u':' &&
           ((name[0] >= u'a' && name[0] <= u'z') || (name[0] >= u'A' && name[0] <= u'Z'));
}

// Whether an entry's stored name may stand inside the package: no "..", no
// absolute path, no drive letter. Zip files made on Windows may use "\".
bool isSafeName(QStringView name) {
    // A name that starts with either slash, or holds a NUL that would cut it short, is refused
    // before its parts are looked at.
    if (name.isEmpty() || name[0] == u'/' || name[0] == u'\\' || hasDriveLetter(name) ||
        name.contains(QChar(0))) {
        return false;
    }
    qsizetype start = 0;
    // Running i up to size treats the end as one more separator, so the last part is checked too:
    // "a/../b" and "a\.." are refused, while "a..b" and "..a" pass, since only a whole part of
    // ".." counts.
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == u'/' || name[i] == u'\\') {
            if (name.sliced(start, i - start) == u"..") return false;
            start = i + 1;
        }
    }
    return true;
}

// A safe stored name as an entry name: "/" between folders, and nothing to
// clean in the usual case of a plain relative path.
QString entryName(const QString& stored) {
    // Only a name with a backslash, an empty part, a "." part or a trailing dot goes through
    // resolve, which turns "\" into "/" and cleans it, as "a\.\b" into "a/b"; any other name is
    // kept as stored.
    const bool plain = !stored.contains(u'\\') && !stored.contains(QLatin1StringView("//")) &&
                       !stored.startsWith(QLatin1StringView("./")) &&
                       !stored.contains(QLatin1StringView("/./")) && !stored.endsWith(u'.');
    return plain ? stored : ZipPackage::resolve(QString(), stored);
}

// A link is stored as a Unix file whose mode says so.
bool isLink(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) {
        return false;
    }
    // The high 16 bits of a Unix entry's external attributes hold its file mode. An entry from
    // another system, or one whose attributes cannot be read, counts as no link.
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

}  // namespace

ZipPackage::~ZipPackage() {
    if (archive_) zip_discard(archive_);
}

std::unique_ptr<ZipPackage> ZipPackage::open(const QByteArray& bytes, QString* error,
                                             const PackageLimits& limits) {
    zip_error_t zipError;
    zip_error_init(&zipError);
    // With 0 as the free flag, libzip never frees the buffer, which is why `bytes` must outlive
    // the package; ZIP_CHECKCONS asks libzip for stricter consistency checks on opening.
    zip_source_t* source = zip_source_buffer_create(
        bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &zipError);
    zip_t* archive =
        source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError) : nullptr;
    if (!archive) {
        *error = QCoreApplication::translate("Interchange", "It is not a readable zip package: %1")
                     .arg(libzipReason(&zipError));
        // The source is freed here only because no archive took it; once opened, the archive owns
        // it and zip_discard in the destructor frees both.
        if (source) zip_source_free(source);
        zip_error_fini(&zipError);
        return nullptr;
    }
    zip_error_fini(&zipError);
    std::unique_ptr<ZipPackage> package(new ZipPackage);
    package->archive_ = archive;
    package->limits_ = limits;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    // Dropping the package here makes its destructor discard the archive.
    if (count > limits.entries) {
        *error = QCoreApplication::translate("Interchange", "The package has more than %1 entries.")
                     .arg(limits.entries);
        return nullptr;
    }
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* raw = zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
        if (!raw) continue;
        const QString stored = QString::fromUtf8(raw);
        // Folders are neither listed nor counted as unsafe; names_ keeps the package's order.
        if (stored.endsWith(u'/') || stored.endsWith(u'\\')) continue;  // a folder
        if (!isSafeName(stored) || isLink(archive, index)) {
            ++package->unsafe_;
            continue;
        }
        const QString name = entryName(stored);
        // Two stored names that clean to one entry name, as "a/b" and "a//b", keep the first; the
        // later one is neither listed nor counted as unsafe.
        if (name.isEmpty() || package->index_.contains(name)) continue;
        package->index_.insert(name, index);
        package->names_.append(name);
    }
    return package;
}

QString ZipPackage::resolve(const QString& base, const QString& path) {
    QString p = path;
    p.replace(u'\\', u'/');
    // Backslashes count as "/" before the checks, so "\x" is absolute too; an empty path gives an
    // empty result.
    if (p.isEmpty() || p.startsWith(u'/') || hasDriveLetter(p)) return {};
    const QString joined = base.isEmpty() ? p : base + u'/' + p;
    // Most paths have nothing to clean.
    const bool plain = !joined.contains(QLatin1StringView("//")) &&
                       !joined.startsWith(QLatin1StringView("./")) &&
                       !joined.contains(QLatin1StringView("/.")) && !joined.endsWith(u'/') &&
                       joined != u"." && !joined.startsWith(QLatin1StringView("../"));
    // cleanPath folds "." and "x/.." parts and doubled slashes: base "OEBPS" with "../img/a.png"
    // gives "img/a.png", while base "" with "../a.png" stays "../a.png" and is refused below.
    const QString clean = plain ? joined : QDir::cleanPath(joined);
    if (clean == u"." || clean == u".." || clean.startsWith(QStringLiteral("../")) ||
        clean.startsWith(u'/')) {
        return {};
    }
    return clean;
}

std::optional<QByteArray> ZipPackage::read(const QString& name, QString* error) {
    // Once a limit is passed every read returns that same reason, even for an entry that would
    // fit.
    if (!pastLimit_.isEmpty()) {
        *error = pastLimit_;
        return std::nullopt;
    }
    const auto found = index_.constFind(name);
    if (found == index_.constEnd()) {
        *error =
            QCoreApplication::translate("Interchange", "The package has no entry %1.").arg(name);
        return std::nullopt;
    }
    const zip_uint64_t index = *found;
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The packed size feeds only the ratio check; when libzip cannot tell it, packed is 0 and any
    // entry past ratioFrom counts as over the ratio.
    const qint64 packed =
        zip_stat_index(archive_, index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_COMP_SIZE)
            ? static_cast<qint64>(stat.comp_size)
            : 0;
    zip_file_t* file = zip_fopen_index(archive_, index, 0);
    if (!file) {
        *error = QCoreApplication::translate("Interchange", "The entry %1 cannot be read: %2")
                     .arg(name, QString::fromUtf8(zip_strerror(archive_)));
        return std::nullopt;
    }
    // Inflated straight into the entry's bytes, which grow as they fill; the
    // header's size is only a first guess, and never more than 1 MiB of it.
    const qint64 guess = (stat.valid & ZIP_STAT_SIZE) ? static_cast<qint64>(stat.size) : 0;
    // The +1 lets an entry whose header size is right end with a read of 0 bytes before the buffer
    // is full, sparing one doubling. A 10-byte entry starts at 4096 bytes, a 40 MiB one at 1 MiB.
    QByteArray out(static_cast<qsizetype>(std::clamp<qint64>(guess + 1, 4096, kMiB)),
                   Qt::Uninitialized);
    qint64 entry = 0;
    QString failure;
    while (true) {
        if (entry == out.size()) {
            // Doubling stops at perEntry + 1, so one byte past the limit can still be read and
            // caught below; with the defaults a buffer grows 1, 2, 4 and so on up to 256 MiB + 1.
            out.resize(static_cast<qsizetype>(std::min(entry * 2, limits_.perEntry + 1)));
        }
        const zip_int64_t n =
            zip_fread(file, out.data() + entry, static_cast<zip_uint64_t>(out.size() - entry));
        if (n < 0) {
            failure = QCoreApplication::translate("Interchange", "The entry %1 is damaged: %2")
                          .arg(name, QString::fromUtf8(zip_file_strerror(file)));
            break;
        }
        if (n == 0) break;
        entry += n;
        inflated_ += n;
        // Checked after every chunk, from counted bytes only, so inflating stops as soon as a
        // limit is passed; the first limit passed in this order gives the reason.
        if (entry > limits_.perEntry) {
            pastLimit_ = QCoreApplication::translate("Interchange",
                                                     "The entry %1 inflates to more than %2 MiB.")
                             .arg(name)
                             .arg(limits_.perEntry / kMiB);
        } else if (inflated_ > limits_.total) {
            pastLimit_ = QCoreApplication::translate(
                             "Interchange", "The package inflates to more than %1 MiB in all.")
                             .arg(limits_.total / kMiB);
        } else if (entry > limits_.ratioFrom && entry > limits_.ratio * packed) {
            pastLimit_ =
                QCoreApplication::translate(
                    "Interchange", "The entry %1 inflates to more than %2 times its packed size.")
                    .arg(name)
                    .arg(limits_.ratio);
        }
        if (!pastLimit_.isEmpty()) {
            failure = pastLimit_;
            break;
        }
    }
    // The buffer is cut to the bytes actually inflated, and the file is closed whether the read
    // failed or not.
    out.truncate(static_cast<qsizetype>(entry));
    zip_fclose(file);
    if (!failure.isEmpty()) {
        *error = failure;
        return std::nullopt;
    }
    return out;
}

}  // namespace interchange::package
