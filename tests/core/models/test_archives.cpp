#include "test_archives.h"

#include <archive.h>
#include <archive_entry.h>

#include <sys/stat.h>
#include <stdexcept>

namespace dikto::testing {

namespace {

la_ssize_t append_to(archive *, void *user_data, const void *buffer, size_t length) {
    static_cast<QByteArray *>(user_data)->append(static_cast<const char *>(buffer),
                                                 static_cast<qsizetype>(length));
    return static_cast<la_ssize_t>(length);
}

unsigned int file_type(ArchiveMember::Kind kind) {
    switch (kind) {
        case ArchiveMember::Kind::Directory:
            return AE_IFDIR;
        case ArchiveMember::Kind::Symlink:
            return AE_IFLNK;
        case ArchiveMember::Kind::CharacterDevice:
            return AE_IFCHR;
        case ArchiveMember::Kind::File:
        case ArchiveMember::Kind::Hardlink:
            return AE_IFREG;
    }
    return AE_IFREG;
}

QByteArray make_archive(const std::vector<ArchiveMember> &members, bool zip) {
    QByteArray bytes;
    archive *writer = archive_write_new();
    if (zip) {
        archive_write_set_format_zip(writer);
    } else {
        archive_write_add_filter_bzip2(writer);
        archive_write_set_format_pax_restricted(writer);
    }
    archive_write_set_bytes_in_last_block(writer, 1);
    if (archive_write_open(writer, &bytes, nullptr, append_to, nullptr) != ARCHIVE_OK) {
        throw std::runtime_error(archive_error_string(writer));
    }
    for (const ArchiveMember &member : members) {
        archive_entry *entry = archive_entry_new();
        archive_entry_set_pathname(entry, member.path.toUtf8().constData());
        archive_entry_set_filetype(entry, file_type(member.kind));
        archive_entry_set_perm(entry, static_cast<mode_t>(member.mode));
        if (member.kind == ArchiveMember::Kind::Symlink) {
            archive_entry_set_symlink(entry, member.link_target.toUtf8().constData());
        }
        if (member.kind == ArchiveMember::Kind::Hardlink) {
            archive_entry_set_hardlink(entry, member.link_target.toUtf8().constData());
        }
        if (member.kind == ArchiveMember::Kind::File) {
            archive_entry_set_size(entry, member.content.size());
        }
        archive_write_header(writer, entry);
        if (member.kind == ArchiveMember::Kind::File) {
            archive_write_data(writer, member.content.constData(),
                               static_cast<size_t>(member.content.size()));
        }
        archive_entry_free(entry);
    }
    archive_write_close(writer);
    archive_write_free(writer);
    return bytes;
}

}  // namespace

QByteArray make_zip(const std::vector<ArchiveMember> &members) {
    return make_archive(members, true);
}

QByteArray make_tar_bz2(const std::vector<ArchiveMember> &members) {
    return make_archive(members, false);
}

}  // namespace dikto::testing
