#include "core/models/model_archive.h"

#include "core/models/artifact_fetch.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <archive.h>
#include <archive_entry.h>

#include <sys/stat.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace dikto::models {

namespace {

constexpr std::size_t CHUNK_BYTES = 262'144;

using ArchiveReader = std::unique_ptr<archive, decltype(&archive_read_free)>;
using ArchiveWriter = std::unique_ptr<archive, decltype(&archive_write_free)>;

[[noreturn]] void fail_extraction(const QString &message) {
    throw std::runtime_error(message.toStdString());
}

QString archive_error(archive *handle) {
    const char *text = archive_error_string(handle);
    return text == nullptr ? QStringLiteral("unknown archive error") : QString::fromUtf8(text);
}

ArchiveReader open_archive(const QString &path, bool zip) {
    ArchiveReader reader(archive_read_new(), &archive_read_free);
    if (zip) {
        archive_read_support_format_zip(reader.get());
    } else {
        archive_read_support_filter_bzip2(reader.get());
        archive_read_support_format_tar(reader.get());
    }
    if (archive_read_open_filename(reader.get(), QFile::encodeName(path).constData(),
                                   CHUNK_BYTES) != ARCHIVE_OK) {
        fail_extraction(QStringLiteral("cannot read archive: %1").arg(archive_error(reader.get())));
    }
    return reader;
}

void check(const CancelCheck &cancelled) {
    if (cancelled()) {
        throw DownloadCancelled();
    }
}

// Calls `visit(entry, index)` for each member in archive order until it returns false.
template <typename Visit>
void for_each_member(archive *reader, const CancelCheck &cancelled, Visit &&visit) {
    archive_entry *entry = nullptr;
    for (int index = 0;; ++index) {
        check(cancelled);
        const int status = archive_read_next_header(reader, &entry);
        if (status == ARCHIVE_EOF) {
            return;
        }
        if (status < ARCHIVE_WARN) {
            fail_extraction(QStringLiteral("cannot read archive: %1").arg(archive_error(reader)));
        }
        if (!visit(entry, index)) {
            return;
        }
    }
}

bool is_regular_file(archive_entry *entry) {
    return archive_entry_filetype(entry) == AE_IFREG && archive_entry_hardlink(entry) == nullptr;
}

QString member_path(archive_entry *entry) {
    const char *utf8 = archive_entry_pathname_utf8(entry);
    return utf8 != nullptr ? QString::fromUtf8(utf8)
                           : QString::fromLocal8Bit(archive_entry_pathname(entry));
}

// The member's path below the destination: leading slashes removed, the top-level folder
// removed when asked; empty when nothing is left. Throws for a path that would leave the folder.
QString relative_member_path(const QString &path, bool strip_top_folder) {
    QString relative = path;
    while (relative.startsWith(QLatin1Char('/'))) {
        relative.remove(0, 1);
    }
    QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.contains(QStringLiteral(".."))) {
        fail_extraction(
            QStringLiteral("refused archive member %1: it would land outside the model folder")
                .arg(path));
    }
    parts.removeAll(QStringLiteral("."));
    if (strip_top_folder && !parts.isEmpty()) {
        parts.removeFirst();
    }
    return parts.join(QLatin1Char('/'));
}

void copy_member_data(archive *reader, QFile &out, const CancelCheck &cancelled) {
    std::string block(CHUNK_BYTES, '\0');
    for (;;) {
        check(cancelled);
        const la_ssize_t count = archive_read_data(reader, block.data(), block.size());
        if (count < 0) {
            fail_extraction(QStringLiteral("cannot read archive: %1").arg(archive_error(reader)));
        }
        if (count == 0) {
            return;
        }
        if (out.write(block.data(), count) != count) {
            fail_extraction(
                QStringLiteral("cannot write %1: %2").arg(out.fileName(), out.errorString()));
        }
    }
}

}  // namespace

void extract_zip_payload(const QString &archive_path, const QString &destination_file,
                         const CancelCheck &cancelled) {
    int payload_index = -1;
    la_int64_t payload_size = -1;
    for_each_member(open_archive(archive_path, true).get(), cancelled,
                    [&](archive_entry *entry, int index) {
                        if (archive_entry_filetype(entry) != AE_IFDIR &&
                            archive_entry_size(entry) > payload_size) {
                            payload_index = index;
                            payload_size = archive_entry_size(entry);
                        }
                        return true;
                    });
    if (payload_index < 0) {
        fail_extraction(QStringLiteral("archive is empty"));
    }

    const QString partial = destination_file + QStringLiteral(".extracting");
    QFile out(partial);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fail_extraction(QStringLiteral("cannot write %1: %2").arg(partial, out.errorString()));
    }
    try {
        ArchiveReader reader = open_archive(archive_path, true);
        for_each_member(reader.get(), cancelled, [&](archive_entry *, int index) {
            if (index == payload_index) {
                copy_member_data(reader.get(), out, cancelled);
                return false;
            }
            return true;
        });
    } catch (...) {
        out.remove();
        throw;
    }
    out.close();
    QFile::remove(destination_file);
    if (!QFile::rename(partial, destination_file)) {
        fail_extraction(QStringLiteral("cannot move %1 to %2").arg(partial, destination_file));
    }
}

void extract_tar_bz2(const QString &archive_path, const QString &destination_dir,
                     const CancelCheck &cancelled) {
    if (!QDir().mkpath(destination_dir)) {
        fail_extraction(QStringLiteral("cannot create %1").arg(destination_dir));
    }
    QString first_member;
    for_each_member(open_archive(archive_path, false).get(), cancelled,
                    [&](archive_entry *entry, int) {
                        if (is_regular_file(entry)) {
                            first_member = member_path(entry);
                            return false;
                        }
                        return true;
                    });
    if (first_member.isEmpty()) {
        fail_extraction(QStringLiteral("tar.bz2 archive is empty"));
    }
    const bool strip_top_folder =
        relative_member_path(first_member, false).contains(QLatin1Char('/'));

    ArchiveReader reader = open_archive(archive_path, false);
    ArchiveWriter writer(archive_write_disk_new(), &archive_write_free);
    archive_write_disk_set_options(
        writer.get(), ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_SECURE_SYMLINKS);
    const QDir destination(destination_dir);
    for_each_member(reader.get(), cancelled, [&](archive_entry *entry, int) {
        if (!is_regular_file(entry)) {
            return true;
        }
        const QString original = member_path(entry);
        const QString relative = relative_member_path(original, strip_top_folder);
        if (relative.isEmpty()) {
            return true;
        }
        const std::string target =
            QFile::encodeName(destination.absoluteFilePath(relative)).toStdString();
        archive_entry_set_pathname(entry, target.c_str());
        archive_entry_set_perm(entry, (archive_entry_perm(entry) & 0755) | S_IRUSR | S_IWUSR);
        if (archive_write_header(writer.get(), entry) != ARCHIVE_OK) {
            fail_extraction(QStringLiteral("refused archive member %1: %2")
                                .arg(original, archive_error(writer.get())));
        }
        const void *block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        for (;;) {
            check(cancelled);
            const int status = archive_read_data_block(reader.get(), &block, &size, &offset);
            if (status == ARCHIVE_EOF) {
                break;
            }
            if (status < ARCHIVE_WARN) {
                fail_extraction(
                    QStringLiteral("cannot read archive: %1").arg(archive_error(reader.get())));
            }
            if (archive_write_data_block(writer.get(), block, size, offset) < ARCHIVE_WARN) {
                fail_extraction(
                    QStringLiteral("cannot write %1: %2")
                        .arg(QString::fromStdString(target), archive_error(writer.get())));
            }
        }
        if (archive_write_finish_entry(writer.get()) < ARCHIVE_WARN) {
            fail_extraction(QStringLiteral("cannot write %1: %2")
                                .arg(QString::fromStdString(target), archive_error(writer.get())));
        }
        return true;
    });
}

}  // namespace dikto::models
