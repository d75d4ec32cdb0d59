// The input selection dialog.
// Called by: CMainFrame. Calls: CNexulFarm, CountWeatherYears, ChooseFile,
// ChooseWeather, the file names (file_names.h), FieldText, CopyText,
// platform::ShowMessage.
#include "ui/dialogs/input_file.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "farmdata/platform.h"
#include "farmdata/run_state.h"
#include "farmdata/text.h"
#include "farmdata/weather_file.h"
#include "ui/commands.h"
#include "ui/farm_host.h"
#include "ui/file_names.h"
#include "ui/help.h"

namespace {

constexpr int kInputTemplate = 102;
constexpr int kCropFarm = 1;
constexpr int kBackgroundingFarm = 4;

}  // namespace

QString HerdCountText(int count, bool cropFarm) {
    if (cropFarm) return QStringLiteral("       0 ");
    return QString::asprintf("%6d ", count);
}

CInpFile::CInpFile(FarmRecord* record, FarmHost* frame, QWidget* parent)
    : QDialog(parent != nullptr ? parent : dynamic_cast<QWidget*>(frame)), m_pRecord(record), m_frame(frame) {
    setObjectName("inputFileDialog");
    setWindowTitle(QStringLiteral("Input Selection"));
    InstallDialogHelp(this, kInputTemplate);
    m_farmName = QString::fromStdString(FarmFileName);

    auto makeButton = [this](const char* name, const QString& text) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(name);
        button->setAutoDefault(false);
        return button;
    };
    auto makeEdit = [this](const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setReadOnly(true);
        return edit;
    };
    m_farmButton = makeButton("farm", QStringLiteral("Farm"));
    m_farmNameEdit = makeEdit("farmName");
    m_locationButton = makeButton("location", QStringLiteral("Location"));
    m_weatherNameEdit = makeEdit("weatherName");
    // No counts until a farm is there to count.
    m_cows = new QLabel(QStringLiteral("no farm loaded"), this);
    m_cows->setObjectName("cows");
    m_heifers = new QLabel(QStringLiteral("no farm loaded"), this);
    m_heifers->setObjectName("heifers");
    m_ok = makeButton("ok", QStringLiteral("OK"));
    m_cancel = makeButton("cancel", QStringLiteral("Cancel"));

    auto* grid = new QGridLayout;
    grid->addWidget(m_farmButton, 0, 0);
    grid->addWidget(m_farmNameEdit, 0, 1);
    grid->addWidget(m_locationButton, 1, 0);
    grid->addWidget(m_weatherNameEdit, 1, 1);
    m_cowsLabel = new QLabel(QStringLiteral("Number of cows"), this);
    m_heifersLabel = new QLabel(QStringLiteral("Number of replacement heifers"), this);
    grid->addWidget(m_cowsLabel, 2, 0);
    grid->addWidget(m_cows, 2, 1);
    grid->addWidget(m_heifersLabel, 3, 0);
    grid->addWidget(m_heifers, 3, 1);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    setMinimumWidth(420);

    // Message map.
    connect(m_farmButton, &QPushButton::clicked, this, &CInpFile::OnFarm);
    connect(m_locationButton, &QPushButton::clicked, this, &CInpFile::OnLocation);
    connect(m_ok, &QPushButton::clicked, this, &CInpFile::OnOkButton);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The working copy exists as long as the dialog.
    m_pWork = std::make_unique<FarmRecord>();
    OnInitDialog();
}

CInpFile::~CInpFile() = default;

void CInpFile::OnInitDialog() {
    m_startFolder = QDir::currentPath();
    m_startHemisphere = SouthernHemisphere;
    m_farmFolder = m_frame != nullptr ? m_frame->GetDataDir() : FolderOf(QDir::currentPath() + "/x");
    m_farmPath = m_frame != nullptr ? m_frame->FarmFileLocation() : QString();
    *m_pWork = *m_pRecord;
    // The live farm counts as read when the frame has read one (also when its
    // weather file was missing, so that another can be chosen for it).
    m_workHoldsFarm = FarmLoaded == 1 || (m_frame != nullptr && m_frame->FarmType() != 0);
    if (m_workHoldsFarm) {
        CountWorkingWeather();
        ShowHerdCounts();
    }
    FillControls();
}

void CInpFile::CountWorkingWeather() {
    float latitude = 0.0f;
    float elevation = 0.0f;
    float rainNitrogen = 0.0f;
    // A weather file still to be copied is counted where it is.
    const std::string name = m_weatherCopy.copyFrom.isEmpty()
                                 ? std::string(FieldText(m_pWork->WeatherFileName))
                                 : m_weatherCopy.copyFrom.toStdString();
    CountWeatherYears(name, latitude, elevation, rainNitrogen);
}

void CInpFile::ShowHerdCounts() {
    // Reads: FarmType (5/8), Cows, OlderHeifers, YoungHeifers (48/1-3),
    // Stockers, FinishingCattle (59/1-2), the weather file name (line 3).
    const bool crop = m_pWork->FarmType == kCropFarm;
    // A backgrounding farm buys its cattle: its cow and heifer counts are
    // none of its herd (its herd page does not take them).
    const bool backgrounding = m_pWork->FarmType == kBackgroundingFarm;
    m_cowsLabel->setText(backgrounding ? QStringLiteral("Number of stocker cattle")
                                       : QStringLiteral("Number of cows"));
    m_heifersLabel->setText(backgrounding ? QStringLiteral("Number of finishing cattle")
                                          : QStringLiteral("Number of replacement heifers"));
    m_cows->setText(HerdCountText(backgrounding ? m_pWork->Stockers : m_pWork->Cows, crop));
    m_heifers->setText(HerdCountText(
        backgrounding ? m_pWork->FinishingCattle : m_pWork->OlderHeifers + m_pWork->YoungHeifers, crop));
    m_weatherName = FieldFileName(m_pWork->WeatherFileName);
    m_farmTypeIndex = m_pWork->FarmType - 1;
    FillControls();
}

void CInpFile::FillControls() {
    // The farm file with its folder, so that farms of the same name in
    // different folders are told apart.
    m_farmNameEdit->setText(m_farmPath.isEmpty() ? m_farmName : QDir::toNativeSeparators(m_farmPath));
    m_weatherNameEdit->setText(m_weatherName);
    m_ok->setEnabled(m_workHoldsFarm);
}

void CInpFile::OnFarm() {
    FileRequest request;
    request.kind = FileRequest::Open;
    request.parent = this;
    request.caption = QStringLiteral("Open");
    request.initialName = QStringLiteral("*.frm");
    request.filter = QStringLiteral("Farm Files (*.frm *.FRM)");
    request.defaultSuffix = QStringLiteral("FRM");
    const QString path = ChooseFile(request);
    if (path.isEmpty()) return;
    // A failed read has shown the reader's message and changes nothing.
    auto farm = std::make_unique<FarmRecord>(*m_pWork);
    if (!m_reader.Read(path.toStdString(), farm.get())) return;
    *m_pWork = *farm;
    // The farm read names its own weather file.
    m_weatherCopy = {};
    m_workHoldsFarm = true;
    m_farmRead = true;
    m_farmName = FileNameOf(path);
    m_farmFolder = FolderOf(path);
    m_farmPath = m_farmFolder + m_farmName;
    CountWorkingWeather();
    ShowHerdCounts();
}

void CInpFile::OnLocation() {
    // The weather file must lie beside the farm the dialog holds; one of
    // another folder is copied there by "OK".
    const WeatherChoice choice = ChooseWeather(this, m_farmFolder);
    if (choice.name.isEmpty()) return;
    m_weatherCopy = choice;
    CopyText(m_pWork->WeatherFileName, choice.name.toStdString());
    CountWorkingWeather();
    ShowHerdCounts();
}

void CInpFile::OnOkButton() {
    if (!m_workHoldsFarm) return;
    // A farm read here replaces the live one: its changes are saved or let go
    // first, or the dialog stays.
    const bool replacesLiveFarm = m_frame != nullptr && m_pRecord == &m_frame->LiveFarm();
    if (m_farmRead && replacesLiveFarm && !m_frame->QuerySaveFarm(this)) return;
    // The chosen farm's folder becomes the data folder.
    const QString folder = m_farmFolder;
    // The weather file chosen from another folder goes beside the farm; a
    // copy that fails says why, and the dialog stays.
    const QString problem = CopyChosenWeather(m_weatherCopy, folder);
    if (!problem.isEmpty()) {
        platform::ShowMessage(problem.toStdString());
        return;
    }
    m_weatherCopy = {};
    // The working copy becomes the live farm.
    if (replacesLiveFarm)
        m_frame->ReplaceFarmRecord(*m_pWork);
    else
        *m_pRecord = *m_pWork;
    // Names and folders.
    FarmFileName = m_farmName.toStdString();
    if (m_frame != nullptr) {
        m_frame->SetFarmFilePath(m_farmName);
        m_frame->SetDataDir(folder);
    }
    QDir::setCurrent(folder);
    // The choice is stored and the dialog closes.
    m_stored = 1;
    accept();
    // The farm type of the dialog.
    m_pRecord->FarmType = m_farmTypeIndex + 1;
}

void CInpFile::done(int result) {
    // Any way out but OK puts back what the file dialogs and the weather
    // counts changed.
    if (m_stored == 0) {
        QDir::setCurrent(m_startFolder);
        SouthernHemisphere = m_startHemisphere;
    }
    QDialog::done(result);
}

void CInpFile::keyPressEvent(QKeyEvent* event) {
    // Enter is the dialog's own OK, which closes it without storing; only
    // the "OK" button stores.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == 0) {
        QDialog::accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
