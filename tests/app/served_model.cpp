// SPDX-License-Identifier: MIT
#include "served_model.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

#include "core/models/catalog_loader.h"

namespace dikto::testing {

const QString ServedModel::ID = QStringLiteral("whisper-small-ggml-q5");
const QString ServedModel::NAME = QStringLiteral("Test Whisper Small");

namespace {

const QString PATH = QStringLiteral("/whisper-small.bin");

}  // namespace

ServedModel::ServedModel() {
    const QJsonObject model{
        {"id", ID},
        {"name", NAME},
        {"engine", "whispercpp"},
        {"format", "ggml-q5_1"},
        {"languages", QJsonArray{"multi"}},
        {"tier", "small"},
        {"recommended", true},
        {"url", "https://models.invalid/whisper-small.bin"},
        {"sha256", QString::fromLatin1(
                       QCryptographicHash::hash(bytes(), QCryptographicHash::Sha256).toHex())},
        {"size_bytes", bytes().size()},
        {"license", QJsonObject{{"id", "MIT"}, {"url", "https://opensource.org/license/mit"}}},
        {"blurb", QJsonObject{{"en", "Served by the test's own loopback server."}}},
    };
    const QString path = models::user_catalog_path();
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw std::runtime_error("cannot write the per-user catalogue");
    }
    file.write(QJsonDocument(QJsonObject{{"models", QJsonArray{model}}}).toJson());
    serve_intact();
}

QByteArray ServedModel::bytes() {
    QByteArray bytes(3'000'000, '\0');
    for (qsizetype index = 0; index < bytes.size(); ++index) {
        bytes[index] = static_cast<char>((index * 37) % 253);
    }
    return bytes;
}

void ServedModel::serve_corrupted() {
    const QByteArray intact = bytes();
    server_.serve(PATH, intact.first(intact.size() - 4) + "XXXX");
}

void ServedModel::serve_intact() {
    server_.serve(PATH, bytes());
}

void ServedModel::serve_stalled() {
    server_.serve(PATH, bytes(), ModelServer::Mode::Stall);
}

models::Catalog ServedModel::served_catalogue() const {
    models::Catalog catalogue = models::load_catalog();
    for (models::CatalogModel &model : catalogue.models) {
        if (model.id == ID) {
            model.url = server_.url(PATH);
        }
    }
    return catalogue;
}

app::ModelSources ServedModel::sources() const {
    app::ModelSources sources;
    sources.catalog = [this] { return served_catalogue(); };
    sources.onboarding_inputs = [this] {
        return OnboardingInputs{served_catalogue(), 8.0, QStringLiteral("none")};
    };
    return sources;
}

}  // namespace dikto::testing
