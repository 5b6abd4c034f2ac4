#pragma once

#include "ui/main/frmglowna.h"
#include "windowfixture.h"

#include <QDialog>
#include <QDir>

// The main window started on the catalog written in the fixture's folder. It opens
// katalog.dat from the working folder, so that folder becomes the working folder.
class MainWindowFixture : public WindowFixture<frmGlowna> {
public:
    [[nodiscard]] bool start() {
        freshState();
        return QDir::setCurrent(dir.path()) && makeWindow().Form_Load();
    }

    QDialog* searchWindow() const {
        return window->findChild<QDialog*>(QStringLiteral("frmAdvSrch"));
    }
    template <typename T = QLineEdit> T* searchControl(const QString& name) const {
        return searchWindow()->findChild<T*>(name);
    }
};
