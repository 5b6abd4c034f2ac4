#include "ui/about/frmabout.h"

#include "buildinfo.h"
#include "catalog/numbertext.h"
#include "ui/about/linklabel.h"
#include "ui/about/uruchamiacz.h"
#include "ui/accessibletexts.h"
#include "ui/blankwindowicon.h"
#include "ui/twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Build settings: the contact address and the home page's host name.
const QString contactEmail = QString::fromUtf8(BuildInfo::ContactEmail);
const QString homePageHost = QString::fromUtf8(BuildInfo::HomePageHost);
const QUrl contactAddress(QStringLiteral("mailto:") + contactEmail);
const QUrl homePageAddress(QStringLiteral("http://") + homePageHost + u'/');

// A caption wider than its box (an address set at build time, or a font running wider than
// the layout's) widens the box about its anchor instead of being cut off.
void widenToCaption(QLabel* label) {
    QRect box = label->geometry();
    const int extra = label->sizeHint().width() - box.width();
    if (extra <= 0)
        return;
    if (label->alignment() & Qt::AlignHCenter)
        box.adjust(-extra / 2, 0, extra - extra / 2, 0);
    else
        box.setWidth(box.width() + extra);
    label->setGeometry(box);
}

} // namespace

frmAbout::frmAbout(const Zmienne& shared, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Vantrel v.2.00"));
    setWindowIcon(blankWindowIcon()); // a tool window with no icon, not its owner's
    setFixedSize(twips(4245), twips(5760));

    // Created in Tab-index order, so that the Tab sequence follows it.
    auto* plcOK = new QPushButton(QStringLiteral("&OK"), this);
    plcOK->setObjectName(QStringLiteral("plcOK"));
    plcOK->setGeometry(twipsRect(1200, 5280, 1935, 375));
    plcOK->setDefault(true);
    connect(plcOK, &QPushButton::clicked, this, &frmAbout::plcOK_Click);

    auto* www_kel = new LinkLabel(homePageHost, homePageAddress, this);
    www_kel->setAccessibleName(QStringLiteral("Strona domowa programu"));
    www_kel->setObjectName(QStringLiteral("www_kel"));
    www_kel->setGeometry(twipsRect(1440, 4320, 1335, 255));
    widenToCaption(www_kel);
    connect(www_kel, &LinkLabel::clicked, this, &frmAbout::www_kel_Click);

    auto* mail_ravo = new LinkLabel(contactEmail, contactAddress, this);
    mail_ravo->setAccessibleName(QStringLiteral("Adres e-mail autora"));
    mail_ravo->setObjectName(QStringLiteral("mail_ravo"));
    mail_ravo->setGeometry(twipsRect(1200, 4080, 1815, 255));
    widenToCaption(mail_ravo);
    connect(mail_ravo, &LinkLabel::clicked, this, &frmAbout::mail_ravo_Click);

    auto* Label3 = new QLabel(QStringLiteral("Ilość tranzystorów w bazie:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(twipsRect(1200, 4680, 1935, 255));
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    widenToCaption(Label3);

    TxIleTranz = new QLineEdit(this);
    TxIleTranz->setObjectName(QStringLiteral("TxIleTranz"));
    TxIleTranz->setGeometry(twipsRect(1800, 4920, 735, 285));
    TxIleTranz->setReadOnly(true);
    TxIleTranz->setAlignment(Qt::AlignCenter);
    TxIleTranz->setToolTip(QStringLiteral("Ilość tranzystorów w bazie danych katalogu"));
    TxIleTranz->setAccessibleName(QStringLiteral("Ilość tranzystorów w bazie"));

    // The picture box takes the picture's size plus its sunken border.
    auto* Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    Picture1->setPixmap(QPixmap(QStringLiteral(":/vantrel/about.png")));
    Picture1->move(0, 0);
    Picture1->resize(Picture1->sizeHint());

    describeByToolTips(this);
    plcOK->setFocus();
    Form_Load(shared);
}

void frmAbout::Form_Load(const Zmienne& shared) {
    TxIleTranz->setText(IntegerText(shared.RecordCount));
}

void frmAbout::showModal() {
    exec();
}

void frmAbout::plcOK_Click() {
    hide();
}

void frmAbout::mail_ravo_Click() {
    Uruchamiacz::open(contactAddress);
}

void frmAbout::www_kel_Click() {
    Uruchamiacz::open(homePageAddress);
}

void frmAbout::closeEvent(QCloseEvent* event) {
    if (isVisible()) {
        event->ignore();
        plcOK_Click();
    } else {
        QCoreApplication::exit(0);
    }
}
