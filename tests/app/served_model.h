// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include "app/model_services.h"
#include "core/models/catalog.h"
#include "model_server.h"

namespace dikto::testing {

// One speech model for the window's tests: a per-user catalogue entry replaces the built-in
// "whisper-small-ggml-q5" (the recommendation for an English interface on a machine with 8 GiB
// and no GPU) and carries the digest of the bytes that a loopback server hands out.
class ServedModel {
public:
    static const QString ID;
    static const QString NAME;

    ServedModel();

    static QByteArray bytes();
    // Serves other bytes than the catalogue's digest names, or the right ones again.
    void serve_corrupted();
    void serve_intact();
    // Sends half of the bytes and then nothing more.
    void serve_stalled();
    // The window's model side reading the machine's catalogue, with this model fetched from the
    // loopback server, 8 GiB of memory and no GPU.
    app::ModelSources sources() const;

private:
    models::Catalog served_catalogue() const;

    ModelServer server_;
};

}  // namespace dikto::testing
