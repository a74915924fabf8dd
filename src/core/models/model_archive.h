#pragma once

#include <QString>

// Extraction of verified model archives. Both throw std::runtime_error with a message for the
// user when the archive is empty, unreadable or holds a member that may not be extracted.
namespace dikto::models {

// Copies the largest non-directory member of a zip archive (the first among equal sizes) to
// `destination_file`, which appears only once it is complete.
void extract_zip_payload(const QString &archive_path, const QString &destination_file);

// Extracts the regular files of a bzip2-compressed tar archive below `destination_dir`, without
// the archive's top-level folder when the first member sits in one. Member paths that would land
// outside the folder are refused; links and special files are skipped; ownership is not restored
// and set-id, sticky and group/other write bits are dropped.
void extract_tar_bz2(const QString &archive_path, const QString &destination_dir);

}  // namespace dikto::models
