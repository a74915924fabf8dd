#include "core/models/download_manager.h"
#include "core/models/artifact_fetch.h"
#include "core/models/model_archive.h"
#include "core/models/model_registry.h"
#include "model_server.h"
#include "test_archives.h"
#include "tests/support/app_process.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out) {
    *out << '"' << text.toStdString() << '"';
}

namespace dikto::models {
namespace {

using testing::ArchiveMember;
using testing::ModelServer;
using Kind = testing::ArchiveMember::Kind;
using Mode = testing::ModelServer::Mode;

const QStringList FINAL_STATES = {QStringLiteral("done"), QStringLiteral("failed"),
                                  QStringLiteral("canceled")};

QByteArray pattern(qsizetype size, char seed = 0) {
    QByteArray bytes(size, '\0');
    for (qsizetype index = 0; index < size; ++index) {
        bytes[index] = static_cast<char>((index * 31 + seed) % 251);
    }
    return bytes;
}

QString sha256(const QByteArray &bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QByteArray read_file(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write_file(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Everything the manager reports, as received on the test's (GUI) thread.
struct Recorder : QObject {
    explicit Recorder(DownloadManager &manager) {
        connect(&manager, &DownloadManager::stateChanged, this,
                [this](const QString &id, const QString &state, const QString &detail) {
                    states[id].append(state);
                    if (FINAL_STATES.contains(state)) {
                        finals[id] = {state, detail};
                    }
                });
        connect(&manager, &DownloadManager::progressChanged, this,
                [this](const QString &id, qint64 received, qint64 total) {
                    progress[id].push_back({received, total});
                });
        connect(&manager, &DownloadManager::downloadFinished, this,
                [this](const QString &id) { finished.append(id); });
        connect(&manager, &DownloadManager::downloadFailed, this,
                [this](const QString &id, const QString &detail) {
                    failed.append(id + ": " + detail);
                });
    }

    bool wait_final(const QStringList &ids) {
        return testing::wait_until(
            [&] {
                return std::all_of(ids.begin(), ids.end(),
                                   [&](const QString &id) { return finals.count(id) > 0; });
            },
            std::chrono::seconds(30));
    }
    std::pair<QString, QString> final_of(const QString &id) const {
        const auto found = finals.find(id);
        return found == finals.end() ? std::pair<QString, QString>() : found->second;
    }

    std::map<QString, QStringList> states;
    std::map<QString, std::pair<QString, QString>> finals;
    std::map<QString, std::vector<std::pair<qint64, qint64>>> progress;
    QStringList finished;
    QStringList failed;
};

class Downloads : public ::testing::Test {
protected:
    QString models() const { return dir_.filePath(QStringLiteral("models")); }
    QString in_models(const QString &name) const { return models() + QLatin1Char('/') + name; }

    CatalogModel served(const QString &id, const QByteArray &body, Mode mode = Mode::HonourRanges,
                        const QString &extension = QStringLiteral(".bin")) {
        const QString path = QLatin1Char('/') + id + extension;
        server_.serve(path, body, mode);
        CatalogModel model;
        model.id = id;
        model.languages = {QStringLiteral("multi")};
        model.url = server_.url(path);
        model.sha256 = sha256(body);
        model.size_bytes = body.size();
        return model;
    }

    QTemporaryDir dir_;
    ModelServer server_;
};

TEST_F(Downloads, FetchesVerifiesAndInstallsASingleFileModelThroughRedirects) {
    const QByteArray body = pattern(600'000);
    const CatalogModel direct = served(QStringLiteral("direct"), body);
    CatalogModel redirected = direct;
    redirected.id = QStringLiteral("redirected");
    server_.serve(QStringLiteral("/moved"), {}, Mode::Redirect, QStringLiteral("/direct.bin"));
    redirected.url = server_.url(QStringLiteral("/moved"));

    DownloadManager manager(models());
    Recorder recorder(manager);
    ASSERT_TRUE(manager.enqueue(direct));
    ASSERT_TRUE(manager.enqueue(redirected));
    EXPECT_EQ(manager.pending(),
              (QStringList{QStringLiteral("direct"), QStringLiteral("redirected")}));
    ASSERT_TRUE(recorder.wait_final({QStringLiteral("direct"), QStringLiteral("redirected")}));

    for (const CatalogModel &model : {direct, redirected}) {
        EXPECT_EQ(recorder.states[model.id],
                  (QStringList{"queued", "preparing", "downloading", "verifying", "done"}));
        EXPECT_EQ(read_file(in_models(model.id + QStringLiteral(".bin"))), body);
        EXPECT_FALSE(QFile::exists(in_models(model.id + QStringLiteral(".part"))));
        EXPECT_TRUE(is_installed(model, models()));
        const auto &progress = recorder.progress[model.id];
        ASSERT_EQ(progress.size(), 3u);  // blocks of 262,144 bytes
        EXPECT_EQ(progress.front(), (std::pair<qint64, qint64>{262'144, 600'000}));
        EXPECT_EQ(progress.back(), (std::pair<qint64, qint64>{600'000, 600'000}));
    }
    EXPECT_EQ(recorder.finished,
              (QStringList{QStringLiteral("direct"), QStringLiteral("redirected")}));
    EXPECT_TRUE(manager.pending().isEmpty());
}

TEST_F(Downloads, ResumesAPartialFileOrStartsOverWhenTheServerIgnoresTheRange) {
    const QByteArray body = pattern(300'000);
    const CatalogModel ranged = served(QStringLiteral("ranged"), body, Mode::HonourRanges);
    const CatalogModel whole = served(QStringLiteral("whole"), body, Mode::IgnoreRanges);
    write_file(in_models(QStringLiteral("ranged.part")), body.left(1000));
    write_file(in_models(QStringLiteral("whole.part")), QByteArray(1000, 'x'));

    DownloadManager manager(models());
    Recorder recorder(manager);
    manager.enqueue(ranged);
    manager.enqueue(whole);
    ASSERT_TRUE(recorder.wait_final({QStringLiteral("ranged"), QStringLiteral("whole")}));

    EXPECT_EQ(recorder.final_of(QStringLiteral("ranged")),
              (std::pair<QString, QString>{"done", ""}));
    EXPECT_EQ(server_.range_headers(QStringLiteral("/ranged.bin")),
              QStringList{QStringLiteral("bytes=1000-")});
    EXPECT_EQ(recorder.progress[QStringLiteral("ranged")].front(),
              (std::pair<qint64, qint64>{1000, 300'000}));
    EXPECT_EQ(read_file(in_models(QStringLiteral("ranged.bin"))), body);

    EXPECT_EQ(recorder.final_of(QStringLiteral("whole")),
              (std::pair<QString, QString>{"done", ""}));
    EXPECT_EQ(server_.range_headers(QStringLiteral("/whole.bin")),
              QStringList{QStringLiteral("bytes=1000-")});
    EXPECT_EQ(read_file(in_models(QStringLiteral("whole.bin"))), body);
}

struct FailureCase {
    QString id;
    Mode mode;
    QByteArray served_body;  // what the server sends; the pin is always for BODY
    QByteArray partial_before;
    QString detail;        // exact, or a prefix when it ends in "*"
    qint64 partial_after;  // -1: no partial file remains
};

TEST_F(Downloads, EveryFailureEndsFailedWithItsDetailAndKeepsOnlyWhatMayBeResumed) {
    const QByteArray body = pattern(400'000);
    const QByteArray half = body.left(200'000);
    const FailureCase cases[] = {
        {QStringLiteral("status500"),
         Mode::Status500,
         body,
         {},
         QStringLiteral("HTTP 500 from 127.0.0.1"),
         -1},
        {QStringLiteral("status416"), Mode::Status416, body, body.left(1000),
         QStringLiteral("HTTP 416 from 127.0.0.1"), 1000},
        {QStringLiteral("stalled"),
         Mode::Stall,
         body,
         {},
         QStringLiteral("timed out: no data from the server for 1 seconds"),
         200'000},
        {QStringLiteral("truncated"), Mode::Truncate, body, {}, QStringLiteral("*"), 200'000},
        {QStringLiteral("shorter"),
         Mode::HonourRanges,
         half,
         {},
         QStringLiteral("size mismatch: got 200000, expected 400000 (kept .part)"),
         200'000},
        {QStringLiteral("longer"),
         Mode::HonourRanges,
         body + "extra",
         {},
         QStringLiteral("size mismatch: got 400005, expected 400000 (kept .part)"),
         400'005},
        {QStringLiteral("tampered"),
         Mode::HonourRanges,
         pattern(400'000, 7),
         {},
         QStringLiteral("sha256 mismatch \u2014 downloaded file deleted"),
         -1},
    };
    DownloadManager manager(models(), HttpLimits{std::chrono::seconds(5), std::chrono::seconds(1)});
    Recorder recorder(manager);
    QStringList ids;
    for (const FailureCase &test : cases) {
        CatalogModel model = served(test.id, test.served_body, test.mode);
        model.sha256 = sha256(body);
        model.size_bytes = body.size();
        if (!test.partial_before.isEmpty()) {
            write_file(in_models(test.id + QStringLiteral(".part")), test.partial_before);
        }
        ASSERT_TRUE(manager.enqueue(model));
        ids.append(test.id);
    }
    CatalogModel unreachable = served(QStringLiteral("unreachable"), body);
    unreachable.url = QStringLiteral("http://127.0.0.1:1/unreachable.bin");
    manager.enqueue(unreachable);
    ASSERT_TRUE(recorder.wait_final(ids + QStringList{QStringLiteral("unreachable")}));

    for (const FailureCase &test : cases) {
        const auto [state, detail] = recorder.final_of(test.id);
        EXPECT_EQ(state, QStringLiteral("failed")) << test.id.toStdString();
        if (test.detail.endsWith(QLatin1Char('*'))) {
            EXPECT_FALSE(detail.isEmpty()) << test.id.toStdString();
        } else {
            EXPECT_EQ(detail, test.detail) << test.id.toStdString();
        }
        const QFileInfo partial(in_models(test.id + QStringLiteral(".part")));
        EXPECT_EQ(partial.exists() ? partial.size() : -1, test.partial_after)
            << test.id.toStdString();
        EXPECT_FALSE(QFile::exists(in_models(test.id + QStringLiteral(".bin"))))
            << test.id.toStdString();
    }
    EXPECT_EQ(recorder.final_of(QStringLiteral("unreachable")).first, QStringLiteral("failed"));
    EXPECT_FALSE(recorder.final_of(QStringLiteral("unreachable")).second.isEmpty());
    EXPECT_EQ(recorder.failed.size(), ids.size() + 1);
    EXPECT_TRUE(recorder.finished.isEmpty());
}

TEST_F(Downloads, APartialFileAsLongAsTheModelIsStartedOver) {
    const QByteArray body = pattern(5000);
    const CatalogModel model = served(QStringLiteral("complete-part"), body);
    write_file(in_models(QStringLiteral("complete-part.part")), QByteArray(5000, 'z'));
    DownloadManager manager(models());
    Recorder recorder(manager);
    manager.enqueue(model);
    ASSERT_TRUE(recorder.wait_final({model.id}));
    EXPECT_EQ(recorder.final_of(model.id).first, QStringLiteral("done"));
    EXPECT_EQ(server_.range_headers(QStringLiteral("/complete-part.bin")), QStringList{QString()});
    EXPECT_EQ(read_file(in_models(QStringLiteral("complete-part.bin"))), body);
}

TEST_F(Downloads, MultiFileModelsReportProgressOverTheWholeModel) {
    const QByteArray first = pattern(100, 1);
    const QByteArray second = pattern(300, 2);
    server_.serve(QStringLiteral("/m/model.bin"), first);
    server_.serve(QStringLiteral("/m/config.json"), second);
    CatalogModel model;
    model.id = QStringLiteral("multi");
    model.files = {{QStringLiteral("model.bin"), server_.url(QStringLiteral("/m/model.bin")),
                    sha256(first), 100},
                   {QStringLiteral("config.json"), server_.url(QStringLiteral("/m/config.json")),
                    sha256(second), 300}};
    model.size_bytes = 400;

    DownloadManager manager(models());
    Recorder recorder(manager);
    manager.enqueue(model);
    ASSERT_TRUE(recorder.wait_final({model.id}));
    EXPECT_EQ(recorder.final_of(model.id).first, QStringLiteral("done"));
    EXPECT_EQ(recorder.progress[model.id],
              (std::vector<std::pair<qint64, qint64>>{{100, 400}, {400, 400}}));
    EXPECT_EQ(recorder.states[model.id].count(QStringLiteral("verifying")), 2);
    EXPECT_EQ(read_file(in_models(QStringLiteral("multi/config.json"))), second);
    EXPECT_TRUE(is_installed(model, models()));
}

TEST_F(Downloads, AModelsFolderThatCannotBeCreatedFailsTheDownload) {
    write_file(dir_.filePath(QStringLiteral("a-file")), "not a folder");
    DownloadManager manager(dir_.filePath(QStringLiteral("a-file/models")));
    Recorder recorder(manager);
    manager.enqueue(served(QStringLiteral("nowhere"), pattern(10)));
    ASSERT_TRUE(recorder.wait_final({QStringLiteral("nowhere")}));
    EXPECT_EQ(recorder.final_of(QStringLiteral("nowhere")).first, QStringLiteral("failed"));
    EXPECT_FALSE(recorder.final_of(QStringLiteral("nowhere")).second.isEmpty());
}

TEST_F(Downloads, ZipArchivesYieldTheirLargestMember) {
    const QByteArray payload = pattern(70'000);
    const QByteArray zip =
        testing::make_zip({{QStringLiteral("README.txt"), "read me"},
                           {QStringLiteral("weights/"), {}, Kind::Directory, 0755},
                           {QStringLiteral("weights/model.onnx"), payload}});
    CatalogModel model =
        served(QStringLiteral("zipped"), zip, Mode::HonourRanges, QStringLiteral(".zip"));
    model.unpack = true;

    DownloadManager manager(models());
    Recorder recorder(manager);
    manager.enqueue(model);
    ASSERT_TRUE(recorder.wait_final({model.id}));
    EXPECT_EQ(recorder.final_of(model.id).first, QStringLiteral("done"))
        << recorder.final_of(model.id).second.toStdString();
    EXPECT_EQ(read_file(in_models(QStringLiteral("zipped.bin"))), payload);
    EXPECT_FALSE(QFile::exists(in_models(QStringLiteral("zipped.part"))));
    EXPECT_TRUE(is_installed(model, models()));

    CatalogModel empty =
        served(QStringLiteral("empty-zip"),
               testing::make_zip({{QStringLiteral("folder/"), {}, Kind::Directory, 0755}}),
               Mode::HonourRanges, QStringLiteral(".zip"));
    empty.unpack = true;
    manager.enqueue(empty);
    ASSERT_TRUE(recorder.wait_final({empty.id}));
    EXPECT_EQ(recorder.final_of(empty.id),
              (std::pair<QString, QString>{"failed", "archive is empty"}));
    EXPECT_TRUE(QFile::exists(in_models(QStringLiteral("empty-zip.part"))));
}

TEST_F(Downloads, TarArchivesAreExtractedWithoutTheirTopFolderAndSafely) {
    const QString outside = dir_.filePath(QStringLiteral("outside"));
    QDir().mkpath(outside);
    const QByteArray nested = testing::make_tar_bz2(
        {{QStringLiteral("model-2026/"), {}, Kind::Directory, 0755},
         {QStringLiteral("model-2026/encoder.onnx"), pattern(5000), Kind::File, 06777},
         {QStringLiteral("model-2026/tokens.txt"), "a b c"},
         {QStringLiteral("model-2026/escape"), {}, Kind::Symlink, 0777, outside},
         {QStringLiteral("model-2026/passwd"),
          {},
          Kind::Hardlink,
          0644,
          QStringLiteral("/etc/passwd")},
         {QStringLiteral("model-2026/tty"), {}, Kind::CharacterDevice, 0666}});
    const QByteArray flat = testing::make_tar_bz2({{QStringLiteral("tokens.txt"), "x"},
                                                   {QStringLiteral("sub/decoder.onnx"), "y"},
                                                   {QStringLiteral("/absolute.txt"), "z"}});
    const QByteArray hostile =
        testing::make_tar_bz2({{QStringLiteral("model/ok.txt"), "ok"},
                               {QStringLiteral("model/../../outside/evil.txt"), "evil"}});
    const QByteArray empty =
        testing::make_tar_bz2({{QStringLiteral("only-a-folder/"), {}, Kind::Directory, 0755}});
    const QByteArray garbage = pattern(1000);

    DownloadManager manager(models());
    Recorder recorder(manager);
    QStringList ids;
    for (const auto &[id, bytes] :
         std::vector<std::pair<QString, QByteArray>>{{QStringLiteral("nested"), nested},
                                                     {QStringLiteral("flat"), flat},
                                                     {QStringLiteral("hostile"), hostile},
                                                     {QStringLiteral("empty"), empty},
                                                     {QStringLiteral("garbage"), garbage}}) {
        CatalogModel model = served(id, bytes, Mode::HonourRanges, QStringLiteral(".tar.bz2"));
        model.unpack = true;
        manager.enqueue(model);
        ids.append(id);
    }
    ASSERT_TRUE(recorder.wait_final(ids));

    EXPECT_EQ(recorder.final_of(QStringLiteral("nested")).first, QStringLiteral("done"));
    const QDir nested_dir(in_models(QStringLiteral("nested")));
    const QStringList extracted =
        nested_dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    EXPECT_EQ(extracted,
              (QStringList{QStringLiteral("encoder.onnx"), QStringLiteral("tokens.txt")}));
    const QFile::Permissions permissions =
        QFileInfo(nested_dir.filePath(QStringLiteral("encoder.onnx"))).permissions();
    EXPECT_TRUE(permissions.testFlag(QFile::ReadOwner) && permissions.testFlag(QFile::WriteOwner));
    EXPECT_FALSE(permissions.testFlag(QFile::WriteOther) ||
                 permissions.testFlag(QFile::WriteGroup));
    struct stat status {};
    ASSERT_EQ(
        ::stat(QFile::encodeName(nested_dir.filePath(QStringLiteral("encoder.onnx"))).constData(),
               &status),
        0);
    EXPECT_EQ(status.st_mode & (S_ISUID | S_ISGID | S_ISVTX), 0u);
    EXPECT_FALSE(QFile::exists(in_models(QStringLiteral("nested.part"))));

    EXPECT_EQ(recorder.final_of(QStringLiteral("flat")).first, QStringLiteral("done"));
    for (const char *name : {"flat/tokens.txt", "flat/sub/decoder.onnx", "flat/absolute.txt"}) {
        EXPECT_TRUE(QFile::exists(in_models(QString::fromLatin1(name)))) << name;
    }

    EXPECT_EQ(recorder.final_of(QStringLiteral("hostile")).first, QStringLiteral("failed"));
    EXPECT_TRUE(recorder.final_of(QStringLiteral("hostile"))
                    .second.startsWith(QStringLiteral("refused archive member")));
    EXPECT_TRUE(QDir(outside).isEmpty());
    EXPECT_FALSE(QFile::exists(in_models(QStringLiteral("hostile.installed.json"))));

    EXPECT_EQ(recorder.final_of(QStringLiteral("empty")),
              (std::pair<QString, QString>{"failed", "tar.bz2 archive is empty"}));
    EXPECT_EQ(recorder.final_of(QStringLiteral("garbage")).first, QStringLiteral("failed"));
    for (const char *id : {"hostile", "empty", "garbage"}) {
        EXPECT_TRUE(QFile::exists(in_models(QString::fromLatin1(id) + QStringLiteral(".part"))))
            << id;
    }
}

TEST_F(Downloads, RefusesModelsThatAreNotDownloadedOrWouldLandOutsideTheFolder) {
    const QByteArray body = pattern(1000);
    CatalogModel external = served(QStringLiteral("external"), body);
    external.downloadable = false;
    CatalogModel escaping = served(QStringLiteral("escaping"), body);
    escaping.id = QStringLiteral("../escaping");
    CatalogModel escaping_file = served(QStringLiteral("escaping-file"), body);
    escaping_file.files = {{QStringLiteral(".."), escaping_file.url, escaping_file.sha256, 1000}};

    DownloadManager manager(models());
    Recorder recorder(manager);
    for (const CatalogModel &model : {external, escaping, escaping_file}) {
        EXPECT_FALSE(manager.enqueue(model)) << model.id.toStdString();
    }
    EXPECT_TRUE(manager.pending().isEmpty());
    EXPECT_TRUE(recorder.states.empty());
    EXPECT_TRUE(server_.range_headers(QStringLiteral("/external.bin")).isEmpty());
    EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("escaping.bin"))));
}

// Counts the cancel checks and reports a cancel from the given one on, so that a test can cancel
// at an exact point of an extraction.
struct CancelAt {
    int from = 0;
    std::shared_ptr<int> asked = std::make_shared<int>(0);
    bool operator()() const { return ++*asked >= from; }
};

TEST_F(Downloads, ExtractionStopsAtACancelBetweenMembersAndBetweenBlocks) {
    const QByteArray large = pattern(4 * static_cast<qsizetype>(DownloadManager::CHUNK_BYTES));
    std::vector<testing::ArchiveMember> members;
    for (int index = 0; index < 5; ++index) {
        members.push_back({QStringLiteral("model/part%1.onnx").arg(index), large});
    }
    const QString tar = dir_.filePath(QStringLiteral("model.tar.bz2"));
    write_file(tar, testing::make_tar_bz2(members));
    const QString zip = dir_.filePath(QStringLiteral("model.zip"));
    write_file(zip, testing::make_zip({{QStringLiteral("model.bin"), large}}));

    const CancelAt never{std::numeric_limits<int>::max()};
    extract_tar_bz2(tar, in_models(QStringLiteral("whole")), never);
    const int tar_checks = *never.asked;
    EXPECT_EQ(QDir(in_models(QStringLiteral("whole"))).entryList(QDir::Files).size(), 5);
    extract_zip_payload(zip, in_models(QStringLiteral("whole.bin")), never);
    const int all_checks = *never.asked;
    EXPECT_GT(tar_checks, 5 * 4) << "every member and every block asks";

    const CancelAt halfway{tar_checks / 2};
    EXPECT_THROW(extract_tar_bz2(tar, in_models(QStringLiteral("tar-halfway")), halfway),
                 DownloadCancelled);
    EXPECT_LT(QDir(in_models(QStringLiteral("tar-halfway"))).entryList(QDir::Files).size(), 5);

    const int zip_checks = all_checks - tar_checks;
    EXPECT_GT(zip_checks, 4) << "the payload is copied block by block, asking before each";
    const CancelAt inside_payload{zip_checks - 1};
    EXPECT_THROW(
        extract_zip_payload(zip, in_models(QStringLiteral("zip-halfway.bin")), inside_payload),
        DownloadCancelled);
    EXPECT_FALSE(QFile::exists(in_models(QStringLiteral("zip-halfway.bin"))));
    EXPECT_EQ(QDir(models()).entryList({QStringLiteral("*.extracting")}, QDir::Files),
              QStringList());
}

TEST_F(Downloads, CancelsQueuedAndRunningDownloadsAndRefusesDuplicates) {
    const QByteArray body = pattern(400'000);
    const CatalogModel running = served(QStringLiteral("running"), body, Mode::Stall);
    const CatalogModel waiting = served(QStringLiteral("waiting"), body);

    DownloadManager manager(models());
    Recorder recorder(manager);
    ASSERT_TRUE(manager.enqueue(running));
    ASSERT_TRUE(manager.enqueue(waiting));
    EXPECT_FALSE(manager.enqueue(waiting));
    EXPECT_EQ(recorder.states[QStringLiteral("waiting")], QStringList{QStringLiteral("queued")});
    manager.cancel(QStringLiteral("waiting"));
    ASSERT_TRUE(testing::wait_until([&] {
        return recorder.states[QStringLiteral("running")].contains(QStringLiteral("downloading"));
    }));
    manager.cancel(QStringLiteral("running"));
    ASSERT_TRUE(recorder.wait_final({QStringLiteral("running"), QStringLiteral("waiting")}));

    EXPECT_EQ(recorder.final_of(QStringLiteral("running")).first, QStringLiteral("canceled"));
    EXPECT_EQ(QFileInfo(in_models(QStringLiteral("running.part"))).size(), 200'000);
    EXPECT_EQ(recorder.states[QStringLiteral("waiting")], (QStringList{"queued", "canceled"}));
    EXPECT_TRUE(server_.range_headers(QStringLiteral("/waiting.bin")).isEmpty());
    EXPECT_TRUE(recorder.failed.isEmpty());
}

TEST_F(Downloads, ShutdownCancelsTheRunningDownloadAndAcceptsNothingMore) {
    const QByteArray body = pattern(400'000);
    const CatalogModel running = served(QStringLiteral("running"), body, Mode::Stall);
    const CatalogModel waiting = served(QStringLiteral("waiting"), body);

    DownloadManager manager(models());
    Recorder recorder(manager);
    manager.enqueue(running);
    manager.enqueue(waiting);
    ASSERT_TRUE(testing::wait_until([&] {
        return recorder.states[QStringLiteral("running")].contains(QStringLiteral("downloading"));
    }));
    manager.shutdown();
    ASSERT_TRUE(recorder.wait_final({QStringLiteral("running")}));

    EXPECT_EQ(recorder.final_of(QStringLiteral("running")).first, QStringLiteral("canceled"));
    EXPECT_FALSE(manager.enqueue(served(QStringLiteral("late"), body)));
    EXPECT_EQ(recorder.states.count(QStringLiteral("late")), 0u);
    EXPECT_EQ(recorder.states[QStringLiteral("waiting")], QStringList{QStringLiteral("queued")});
}

}  // namespace
}  // namespace dikto::models
