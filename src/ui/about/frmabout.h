#pragma once

#include "catalog/zmienne.h"

#include <QDialog>

class QLineEdit;

// The About window: the picture, the contact and home-page links and the number of
// transistors in the catalog. Made once, on first need, then only shown and hidden.
// A QDialog so that Enter presses the default button "&OK".
class frmAbout : public QDialog {
    Q_OBJECT
public:
    // Builds the window and fills the count from shared.RecordCount once; a later change of
    // the count does not reach the window.
    frmAbout(const Zmienne& shared, QWidget* owner);

    // Shows the window modally, centred on its owner, until it is hidden.
    void showModal();

    void plcOK_Click();
    void mail_ravo_Click();
    void www_kel_Click();

protected:
    // form_unload: the close box hides a shown window; a close request reaching the hidden
    // window ends the program.
    void closeEvent(QCloseEvent* event) override;
    // The window has no cancel button: Esc does nothing.
    void reject() override {}

private:
    void Form_Load(const Zmienne& shared);

    QLineEdit* TxIleTranz = nullptr;
};
