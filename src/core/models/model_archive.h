#pragma once

#include <QString>

#include <functional>

// Extraction of verified model archives. Both throw std::runtime_error with a message for the
// user when the archive is empty, unreadable or holds a member that may not be extracted, and
// DownloadCancelled as soon as `cancelled` returns true; it is asked before each member and each
// block, so a cancel or a shutdown need not wait for a large archive.
namespace dikto::models {

using CancelCheck = std::function<bool()>;

// Copies the largest non-directory member of a zip archive (the first among equal sizes) to
// `destination_file`, which appears only once it is complete.
void extract_zip_payload(
    const QString &archive_path, const QString &destination_file,
    const CancelCheck &cancelled = [] { return false; });

// Extracts the regular files of a bzip2-compressed tar archive below `destination_dir`, without
// the archive's top-level folder when the first member sits in one. Member paths that would land
// outside the folder are refused; links and special files are skipped; ownership is not restored
// and set-id, sticky and group/other write bits are dropped.
void extract_tar_bz2(
    const QString &archive_path, const QString &destination_dir,
    const CancelCheck &cancelled = [] { return false; });

}  // namespace dikto::models
