#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace dikto::testing {

struct ArchiveMember {
    enum class Kind { File, Directory, Symlink, Hardlink, CharacterDevice };

    ArchiveMember(QString path, QByteArray content = {}, Kind kind = Kind::File, int mode = 0644,
                  QString link_target = {})
        : path(std::move(path)),
          content(std::move(content)),
          kind(kind),
          mode(mode),
          link_target(std::move(link_target)) {}

    QString path;
    QByteArray content;
    Kind kind = Kind::File;
    int mode = 0644;
    QString link_target;  // for links
};

// Archive bytes built with libarchive, as a release server would publish them.
QByteArray make_zip(const std::vector<ArchiveMember> &members);
QByteArray make_tar_bz2(const std::vector<ArchiveMember> &members);

}  // namespace dikto::testing
