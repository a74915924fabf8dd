#pragma once

#include <QQuickItem>
#include <QQuickWindow>

namespace dikto::testing {

// The item of that object name in the window's visual tree (pages created by a Loader are found
// there, not among the window's QObject children), or null.
inline QQuickItem *find_item(QQuickItem *root, const QString &name) {
    if (root == nullptr) {
        return nullptr;
    }
    if (root->objectName() == name) {
        return root;
    }
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = find_item(child, name)) {
            return found;
        }
    }
    return nullptr;
}

inline QQuickItem *find_item(QQuickWindow *window, const QString &name) {
    return find_item(window->contentItem(), name);
}

}  // namespace dikto::testing
