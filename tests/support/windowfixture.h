#pragma once

#include "catalog/zmienne.h"
#include "catalogfixture.h"

#include <QByteArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <utility>

// A window on a catalog in a temporary folder, with shared state of its own. Each window
// starts on a fresh state, as the program does, so that nothing an earlier window left in it
// (a pick pending, a closed file) reaches the next.
template <typename Window> class WindowFixture {
public:
    QTemporaryDir dir;
    std::unique_ptr<Zmienne> shared;
    std::unique_ptr<Window> window; // after the state it refers to, so it goes first

    QString catalogPath() const { return dir.filePath(Zmienne::CatalogFileName); }

    void writeCatalog(const QByteArray& bytes) const {
        writeFile(dir, Zmienne::CatalogFileName, bytes);
    }

    // Drops the window and its state and makes a fresh state.
    Zmienne& freshState() {
        close();
        shared = std::make_unique<Zmienne>();
        return *shared;
    }
    template <typename... Args> Window& makeWindow(Args&&... args) {
        window = std::make_unique<Window>(*shared, std::forward<Args>(args)...);
        return *window;
    }
    void close() {
        window.reset();
        shared.reset();
    }

    template <typename T = QLineEdit> T* control(const QString& name) const {
        T* found = window->template findChild<T*>(name);
        if (!found)
            QTest::qFail(qPrintable("no control " + name), __FILE__, __LINE__);
        return found;
    }
    void click(const QString& button) const { control<QPushButton>(button)->click(); }
};
