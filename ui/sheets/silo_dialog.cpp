// CSiloDlg and CSiloIcon: the silo dialog and its picture buttons, with our
// own pictures of the store types.
// Called by: CPasture1. Calls: CDataExchange, CNumEdit, the sheet controls
// (sheet_controls.h), FarmMember, the help service.
#include "ui/sheets/silo_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>
#include <cmath>

#include "records/records.h"
#include "ui/help.h"
#include "ui/num_edit.h"
#include "ui/sheets/sheet_controls.h"

namespace {

using sheets::Named;

// The list order is the SiloType order: the picked combo index is stored as the type code and
// added to kFirstSiloIcon for the picture.
const QStringList kTypeList = {"No storage",  "Stave silo",  "Sealed silo",
                               "Bunker silo", "Pressed bag", "Bale silage"};

// The upper bound of a dimension: 333 m, or 1000 ft in English units.
constexpr float kUpperMetres = 333.0f;
constexpr float kUpperFeet = 1000.0f;
// Dimensions a type sets when it is picked [m].
constexpr float kBagDiameter = 3.0f;
// Both diameters are in metres; OnSelectType multiplies them by MetreFactor for the field, so in
// English units the bag's 3 m is shown in feet.
constexpr float kBaleDiameter = 1.5f;
// The system's icon size [pixels]: the icon button is twice that plus 8.
constexpr int kSystemIconSize = 32;

// A label right-aligned in 9 characters ("%9s").
QString DimensionLabel(const char* text) {
    // A field width of 9 pads on the left, so "Type" becomes five spaces then the word; the labels
    // use Courier New so the padded texts line up.
    return QStringLiteral("%1").arg(QLatin1String(text), 9);
}

// ---- The pictures (drawn on a 32 x 32 grid) ----------------------------------------------

void DrawGround(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x7d, 0xb3, 0x4c));
    p.drawRect(QRectF(0, 27, 32, 5));
}

// A tower silo: a cylinder with a dome; stave silos are concrete with hoops,
// sealed silos dark blue glass-lined steel.
void DrawTower(QPainter& p, const QColor& wall, const QColor& dome, bool hoops) {
    DrawGround(p);
    p.setPen(QPen(Qt::black, 0.8));
    p.setBrush(wall);
    p.drawRect(QRectF(10, 8, 12, 20));
    p.setBrush(dome);
    QPainterPath roof;
    roof.moveTo(10, 8);
    roof.cubicTo(10, 2, 22, 2, 22, 8);
    roof.closeSubpath();
    p.drawPath(roof);
    if (hoops) {
        p.setPen(QPen(QColor(0x55, 0x55, 0x55), 0.6));
        // Hoops at y 11, 14, 17, 20, 23 and 26: six lines inside the wall that runs from y 8 to
        // 28.
        for (int y = 11; y < 28; y += 3) p.drawLine(QPointF(10, y), QPointF(22, y));
    } else {
        p.setPen(QPen(QColor(0xe0, 0xe8, 0xf8), 1.0));
        p.drawLine(QPointF(13, 10), QPointF(13, 26));
    }
    // The chute beside the tower.
    p.setPen(QPen(Qt::black, 0.8));
    p.setBrush(QColor(0xb0, 0x40, 0x30));
    p.drawRect(QRectF(22, 10, 3, 18));
}

void DrawBunker(QPainter& p) {
    DrawGround(p);
    p.setPen(QPen(Qt::black, 0.8));
    // Concrete side walls.
    p.setBrush(QColor(0xb8, 0xb8, 0xb0));
    p.drawPolygon(QPolygonF({QPointF(2, 28), QPointF(5, 14), QPointF(8, 14), QPointF(8, 28)}));
    p.drawPolygon(QPolygonF({QPointF(24, 28), QPointF(24, 14), QPointF(27, 14), QPointF(30, 28)}));
    // The silage under its black plastic, held down by tyres.
    p.setBrush(QColor(0x30, 0x30, 0x30));
    QPainterPath heap;
    heap.moveTo(8, 28);
    heap.lineTo(8, 17);
    heap.cubicTo(12, 13, 20, 13, 24, 17);
    heap.lineTo(24, 28);
    heap.closeSubpath();
    p.drawPath(heap);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1.0));
    // Three tyres, at x 11, 15 and 19.
    for (int x = 11; x <= 20; x += 4) p.drawEllipse(QRectF(x, 15, 2.5, 2.5));
    // The open face.
    p.setPen(Qt::NoPen);
    // Drawn last, the face covers the lower part of the heap, from y 21 down to the ground line at
    // 28.
    p.setBrush(QColor(0x9a, 0x8a, 0x2a));
    p.drawRect(QRectF(8, 21, 16, 7));
}

void DrawBag(QPainter& p) {
    DrawGround(p);
    p.setPen(QPen(Qt::black, 0.8));
    p.setBrush(QColor(0xf4, 0xf4, 0xf0));
    p.drawRoundedRect(QRectF(1, 17, 30, 11), 5.5, 5.5);
    // Stretch folds of the bag.
    p.setPen(QPen(QColor(0xa0, 0xa0, 0xa0), 0.6));
    for (int x = 8; x < 28; x += 5) p.drawLine(QPointF(x, 18), QPointF(x, 27));
}

void DrawBales(QPainter& p) {
    DrawGround(p);
    p.setPen(QPen(Qt::black, 0.8));
    const QColor wrap(0x2e, 0x7d, 0x32);
    // Two bales on the ground and one stacked between them; each is a dark wrap with a lighter end
    // face drawn over it.
    for (const QPointF& centre : {QPointF(9, 22), QPointF(22, 22), QPointF(15.5, 11.5)}) {
        p.setBrush(wrap);
        p.drawEllipse(centre, 6.0, 6.0);
        p.setBrush(QColor(0x66, 0xbb, 0x6a));
        p.drawEllipse(centre, 2.5, 2.5);
    }
}

void DrawNoStorage(QPainter& p) {
    DrawGround(p);
    p.setPen(QPen(QColor(0xc6, 0x28, 0x28), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(7, 4, 18, 18));
    p.drawLine(QPointF(10, 19), QPointF(22, 7));
}

}  // namespace

// ---- Pure helpers ---------------------------------------------------------------------------

QPixmap SiloIconPixmap(int iconId, int size) {
    // Icon ids 233 to 238 map to types 0 to 5. Any other id, or a size of zero or less, gives a
    // null pixmap, which CSiloIcon takes as nothing to paint.
    const int type = iconId - kFirstSiloIcon;
    if (type < kNoStorage || type > kBaleSilage || size <= 0) return QPixmap();
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The drawings use a 32-unit grid; a size of 64 scales them by 2.
    p.scale(size / 32.0, size / 32.0);
    switch (type) {
        case kNoStorage:
            DrawNoStorage(p);
            break;
        case kStaveSilo:
            DrawTower(p, QColor(0xd8, 0xd0, 0xc0), QColor(0x9e, 0x9e, 0x9e), true);
            break;
        case kSealedSilo:
            DrawTower(p, QColor(0x1a, 0x3a, 0x8a), QColor(0x1a, 0x3a, 0x8a), false);
            break;
        case kBunkerSilo:
            DrawBunker(p);
            break;
        case kPressedBag:
            DrawBag(p);
            break;
        // After the range check, only kBaleSilage reaches here.
        default:
            DrawBales(p);
            break;
    }
    return pixmap;
}

// Rounding goes to whole feet first, so each step lands on a foot boundary. In English units, v =
// 12.3 steps up to ceil 13 + 1 = 14 and down to floor 12 - 1 = 11. With v = 999.5, up gives 1001,
// clamped to 1000; with v = 0.5, down gives -1, clamped to 0. In metres, v is turned into feet,
// rounded, turned back and moved by one foot's worth of metres.
float StepSiloDimension(float v, bool up, bool englishUnits, float upper) {
    // Whole feet: in metric units through feet and back.
    const float perUnit = englishUnits ? 1.0f : kFeetPerMetre;
    const float step = englishUnits ? 1.0f : kMetresPerFoot;
    if (up) {
        const float next = std::ceil(v * perUnit) / perUnit + step;
        return next >= upper ? upper : next;
    }
    const float next = std::floor(v * perUnit) / perUnit - step;
    return next <= 0.0f ? 0.0f : next;
}

// ---- CSiloIcon ---------------------------------------------------------------------------------

CSiloIcon::CSiloIcon(QWidget* parent) : QPushButton(parent) {
    // The picture covers the whole button: nothing behind it to erase.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

// There is no range check here; paintEvent draws nothing for an id that SiloIconPixmap rejects.
void CSiloIcon::SetIconId(int iconId) {
    m_iconId = iconId;
    update();
}

void CSiloIcon::paintEvent(QPaintEvent*) {
    // Worked sizes: OnInitDialog fixes the button at 72 x 72. The outline is then a 68-pixel
    // square from the corner, the shadow strips are the 4 pixels right of and below it, and the
    // 32-pixel picture is stretched to 64 x 64 at (2, 2).
    const QPixmap icon = SiloIconPixmap(m_iconId, kSystemIconSize);
    if (icon.isNull()) return;
    const int w = width();
    const int h = height();
    // The icon over the button's background, at the system icon size.
    QPixmap picture(kSystemIconSize, kSystemIconSize);
    // Filling with the button colour first means the transparent parts of the icon show that
    // colour once stretched.
    picture.fill(palette().color(QPalette::Button));
    {
        QPainter over(&picture);
        over.drawPixmap(0, 0, icon);
    }
    QPainter p(this);
    // Outline and shadow.
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, w - 4, h - 4);
    p.fillRect(QRect(w - 4, 4, 4, h - 4), Qt::darkGray);
    p.fillRect(QRect(4, h - 4, w - 4, 4), Qt::darkGray);
    // The picture stretched inside the outline.
    p.drawPixmap(QRect(2, 2, w - 8, h - 8), picture);
}

// ---- CSiloDlg ----------------------------------------------------------------------------------

CSiloDlg::CSiloDlg(int unitSystem, int type1, const float* row1, int type2, const float* row2,
                   QWidget* parent, int firstStore)
    : CDialog(parent), m_unitSystem(unitSystem), m_firstStore(firstStore), m_upperBound(kUpperMetres) {
    setWindowTitle(QStringLiteral("Silo Information"));
    InstallDialogHelp(this, kSiloDlgTemplate);
    const int types[2] = {type1, type2};
    const float* rows[2] = {row1, row2};
    // MetreFactor reads m_unitSystem, already set by the initializer list, so in English units
    // each shown value is the metre value times feet per metre. Each row must hold at least
    // indexes 1 and 2.
    for (int silo = 0; silo < 2; ++silo) {
        m_type[silo] = types[silo];
        // Values 2 and 3 of the store's row.
        for (int which = 0; which < 2; ++which) {
            m_metres[silo][which] = rows[silo][1 + which];
            m_dimension[silo][which].Load(m_metres[silo][which], m_metres[silo][which] * MetreFactor());
        }
    }

    // Per silo, by index: 0 type combo, 1-2 dimension fields, 3-4 dimension labels, 5-6 unit
    // labels, 7-8 arrow bars, 9 icon.
    static const int kIds[2][10] = {{1152, 1155, 1156, 1153, 1154, 1160, 1161, 1075, 1159, 1162},
                                    {1157, 1164, 1165, 1158, 1163, 1167, 1168, 1076, 1166, 1169}};
    auto* groups = new QHBoxLayout;
    for (int silo = 0; silo < 2; ++silo) {
        const int* id = kIds[silo];
        m_typeCombo[silo] = Named(new QComboBox(this), id[0]);
        m_typeCombo[silo]->addItems(kTypeList);
        m_icon[silo] = Named(new CSiloIcon(this), id[9]);
        m_icon[silo]->SetIconId(kFirstSiloIcon + m_type[silo]);
        auto* group = new QGroupBox(QStringLiteral("Silo %1").arg(silo + 1), this);
        auto* grid = new QGridLayout(group);
        auto* typeLabel = new QLabel(DimensionLabel("Type"), this);
        typeLabel->setFont(QFont(QStringLiteral("Courier New")));
        grid->addWidget(typeLabel, 0, 0);
        // The combo spans columns 1 and 2, and the icon takes column 3 across rows 0 to 2, beside
        // both dimension rows.
        grid->addWidget(m_typeCombo[silo], 0, 1, 1, 2);
        grid->addWidget(m_icon[silo], 0, 3, 3, 1, Qt::AlignCenter);
        for (int which = 0; which < 2; ++which) {
            m_dimensionEdit[silo][which] = sheets::NumberField(this, id[1 + which], 2);
            m_dimensionLabel[silo][which] = Named(new QLabel(this), id[3 + which]);
            m_dimensionLabel[silo][which]->setFont(QFont(QStringLiteral("Courier New")));
            // Starts as metres; OnInitDialog switches all four unit labels to ft in English units.
            m_unitLabel[silo][which] = Named(new QLabel(QStringLiteral("m"), this), id[5 + which]);
            // A scroll bar used for its arrows: its position stays in the
            // middle so that both arrows always step.
            auto* arrows = Named(new QScrollBar(Qt::Vertical, this), id[7 + which]);
            arrows->setRange(0, 2);
            arrows->setPageStep(1);
            arrows->setValue(1);
            arrows->setFixedHeight(m_dimensionEdit[silo][which]->sizeHint().height());
            m_arrows[silo][which] = arrows;
            auto* field = new QHBoxLayout;
            field->setSpacing(0);
            field->addWidget(m_dimensionEdit[silo][which], 1);
            field->addWidget(arrows);
            grid->addWidget(m_dimensionLabel[silo][which], 1 + which, 0);
            grid->addLayout(field, 1 + which, 1);
            grid->addWidget(m_unitLabel[silo][which], 1 + which, 2);
            // Resetting the slider to 1 after each action keeps both arrows live for the next
            // click; the field itself changes only through OnStep.
            connect(arrows, &QScrollBar::actionTriggered, this, [this, silo, which, arrows](int action) {
                // The top arrow of a vertical bar is the "subtract" step.
                if (action == QAbstractSlider::SliderSingleStepSub) OnStep(silo, which, true);
                if (action == QAbstractSlider::SliderSingleStepAdd) OnStep(silo, which, false);
                arrows->setSliderPosition(1);
            });
        }
        groups->addWidget(group);
        // Only a user's pick emits activated; index changes made in code do not reach
        // OnSelectType.
        connect(m_typeCombo[silo], &QComboBox::activated, this, [this, silo] { OnSelectType(silo); });
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    // Enter in a field presses OK.
    layout->addLayout(sheets::OkCancelRow(this, 1004, true, m_okButton, m_cancelButton));
    // OkCancelRow only wires Cancel, so OK is connected here.
    connect(m_okButton, &QPushButton::clicked, this, &CSiloDlg::OnOK);
}

// CBIndex pairs each combo index with m_type. With m_firstStore 0 the farm-member steps are
// skipped. Otherwise store m_firstStore + silo is named, with its type and its values 2 and 3, and
// the range takes the same MetreFactor as the fields.
void CSiloDlg::DoDataExchange(CDataExchange& dx) {
    for (int silo = 0; silo < 2; ++silo) {
        dx.CBIndex(m_typeCombo[silo], m_type[silo]);
        if (m_firstStore > 0) dx.FarmCode(FarmMember("ForageStoreType", m_firstStore + silo));
        for (int which = 0; which < 2; ++which) {
            dx.Text(m_dimensionEdit[silo][which], m_dimension[silo][which]);
            // Values 2 and 3 of the store's row.
            if (m_firstStore > 0)
                dx.FarmRange(FarmMember("ForageStoreData", m_firstStore + silo, 2 + which), MetreFactor());
        }
    }
}

void CSiloDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Twice the system icon size plus 8: 72 pixels for a 32-pixel icon.
    const int button = 2 * kSystemIconSize + 8;
    // English units switch all unit labels to ft and the step bound to 1000 ft.
    if (m_unitSystem == UnitSystemCode::English) {
        for (auto& units : m_unitLabel)
            for (QLabel* label : units) label->setText(QStringLiteral("ft"));
        m_upperBound = kUpperFeet;
    }
    for (int silo = 0; silo < 2; ++silo) {
        m_icon[silo]->setFixedSize(button, button);
        // ShowType sets each silo's labels, enabling and icon from its loaded type.
        ShowType(silo);
    }
}

// The first dimension is used by types 1 to 4 (stave silo to pressed bag), the second by types 1
// to 3 (stave silo to bunker silo). A pressed bag, type 4, thus enables only its diameter, and
// types outside both ranges disable both fields.
bool CSiloDlg::UsesDimension(int silo, int which) const {
    const int type = m_type[silo];
    return type >= kStaveSilo && type <= (which == 0 ? kPressedBag : kBunkerSilo);
}

void CSiloDlg::ShowType(int silo) {
    const char* first = "";
    const char* second = "";
    switch (m_type[silo]) {
        case kStaveSilo:
        case kSealedSilo:
            first = "Diameter";
            second = "Height";
            break;
        case kBunkerSilo:
            first = "Width";
            second = "Depth";
            break;
        case kPressedBag:
        case kBaleSilage:
            first = "Diameter";
            break;
        default:
            break;
    }
    m_dimensionLabel[silo][0]->setText(DimensionLabel(first));
    m_dimensionLabel[silo][1]->setText(DimensionLabel(second));
    // Each field and its arrow bar are enabled together, so a disabled dimension can be neither
    // typed nor stepped.
    for (int which = 0; which < 2; ++which) {
        const bool used = UsesDimension(silo, which);
        m_dimensionEdit[silo][which]->setEnabled(used);
        m_arrows[silo][which]->setEnabled(used);
    }
    m_icon[silo]->SetIconId(kFirstSiloIcon + m_type[silo]);
}

void CSiloDlg::OnSelectType(int silo) {
    const int type = m_typeCombo[silo]->currentIndex();
    // currentIndex is -1 when the combo has no selection; the type then stays as it was.
    if (type < 0) return;
    m_type[silo] = type;
    // The dimensions a type sets, in metres; other types keep theirs and
    // their fields keep what they show.
    float set[2] = {0.0f, 0.0f};
    if (type == kPressedBag) set[0] = kBagDiameter;
    if (type == kBaleSilage) set[0] = kBaleDiameter;
    // Only no storage, pressed bag and bale silage reset both dimensions, to 0 and 0, 3 m and 0,
    // or 1.5 m and 0, loaded as metres and shown scaled.
    if (type == kNoStorage || type == kPressedBag || type == kBaleSilage) {
        for (int which = 0; which < 2; ++which) {
            m_dimension[silo][which].Load(set[which], set[which] * MetreFactor());
            m_dimensionEdit[silo][which]->SetValue(m_dimension[silo][which].shown);
        }
    }
    ShowType(silo);
}

void CSiloDlg::OnStep(int silo, int which, bool up) {
    // Dimensions that the type does not use ignore the arrows.
    if (!UsesDimension(silo, which)) return;
    CNumEdit* edit = m_dimensionEdit[silo][which];
    // The step starts from what the field shows now, so a typed value not yet exchanged is the one
    // that gets stepped.
    const float stepped = StepSiloDimension(edit->GetValue(), up, m_unitSystem == UnitSystemCode::English, m_upperBound);
    // Only this dimension changes: the other fields keep what they show.
    m_dimension[silo][which].shown = stepped;
    edit->SetValue(stepped);
}

void CSiloDlg::OnOK() {
    // A failed exchange leaves the dialog open and m_metres unchanged.
    if (!UpdateData(true)) return;
    for (int silo = 0; silo < 2; ++silo)
        for (int which = 0; which < 2; ++which)
            m_metres[silo][which] =
                m_dimension[silo][which].Store(m_dimension[silo][which].shown / MetreFactor());
    accept();
}
