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

// Any object of that name owned by an item of the window's visual tree, such as a popup or a
// dialog declared inside a page.
inline QObject *find_object(QQuickItem *root, const QString &name) {
    if (root == nullptr) {
        return nullptr;
    }
    if (root->objectName() == name) {
        return root;
    }
    if (QObject *owned = root->findChild<QObject *>(name)) {
        return owned;
    }
    for (QQuickItem *child : root->childItems()) {
        if (QObject *found = find_object(child, name)) {
            return found;
        }
    }
    return nullptr;
}

inline QObject *find_object(QQuickWindow *window, const QString &name) {
    return find_object(window->contentItem(), name);
}

}  // namespace dikto::testing
