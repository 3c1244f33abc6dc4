// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/interchange/ZipWriter.h"

#include <zip.h>

#include <QCoreApplication>
#include <vector>

namespace interchange {

namespace {

// 1 January 1980, the first time a zip entry can carry, as a local time:
// libzip stores it as DOS time.
constexpr time_t kEntryTime = 315532800;

// Deflate's fastest level: packages of text shrink almost as much as at the
// default level, in a fraction of the time.
constexpr zip_uint32_t kDeflateLevel = 1;

QString libzipError(zip_error_t* error) {
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

}  // namespace

struct ZipWriter::Archive {
    zip_source_t* buffer = nullptr;  // where the archive is written, in memory
    zip_t* zip = nullptr;
    // The entries' bytes: libzip reads them only when the archive is closed.
    std::vector<QByteArray> entries;

    ~Archive() {
        if (zip) zip_discard(zip);
        if (buffer) zip_source_free(buffer);
    }
};

ZipWriter::ZipWriter() : archive_(std::make_unique<Archive>()) {
    zip_error_t error;
    zip_error_init(&error);
    archive_->buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (archive_->buffer) {
        archive_->zip = zip_open_from_source(archive_->buffer, ZIP_TRUNCATE, &error);
        // The archive's bytes stay in the buffer after the archive is closed.
        if (archive_->zip) zip_source_keep(archive_->buffer);
    }
    if (!archive_->zip) error_ = libzipError(&error);
    zip_error_fini(&error);
}

ZipWriter::~ZipWriter() = default;

bool ZipWriter::add(const QString& name, const QByteArray& bytes, bool compress) {
    zip_t* zip = archive_->zip;
    if (!zip) return false;
    archive_->entries.push_back(bytes);
    const QByteArray& kept = archive_->entries.back();
    zip_source_t* source = zip_source_buffer(zip, kept.constData(), kept.size(), 0);
    if (!source) {
        error_ = QString::fromLocal8Bit(zip_strerror(zip));
        return false;
    }
    const zip_int64_t index =
        zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        error_ = QString::fromLocal8Bit(zip_strerror(zip));
        return false;
    }
    const auto entry = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(zip, entry, compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                 compress ? kDeflateLevel : 0) != 0 ||
        zip_file_set_mtime(zip, entry, kEntryTime, 0) != 0) {
        error_ = QString::fromLocal8Bit(zip_strerror(zip));
        return false;
    }
    return true;
}

QByteArray ZipWriter::finish() {
    zip_t* zip = archive_->zip;
    if (!zip || !error_.isEmpty()) return {};
    archive_->zip = nullptr;
    if (zip_close(zip) != 0) {
        error_ = QString::fromLocal8Bit(zip_strerror(zip));
        zip_discard(zip);
        return {};
    }
    archive_->entries.clear();
    zip_source_t* buffer = archive_->buffer;
    zip_stat_t stat;
    zip_stat_init(&stat);
    QByteArray bytes;
    if (zip_source_stat(buffer, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) &&
        zip_source_open(buffer) == 0) {
        bytes.resize(static_cast<qsizetype>(stat.size));
        const zip_int64_t read = zip_source_read(buffer, bytes.data(), stat.size);
        zip_source_close(buffer);
        if (read == static_cast<zip_int64_t>(stat.size)) return bytes;
    }
    error_ = libzipError(zip_source_error(buffer));
    if (error_.isEmpty()) error_ = QCoreApplication::translate("Interchange", "Unknown error");
    return {};
}

}  // namespace interchange
