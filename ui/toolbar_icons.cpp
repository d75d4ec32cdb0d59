// Toolbar and window images.
// Called by: CMainFrame, CChildFrame, the dialogs. Calls: QSvgRenderer.
#include "ui/toolbar_icons.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include "ui/commands.h"

namespace {

// The tile colour the images are drawn in.
constexpr const char* kDrawnTileColour = "#2f6fb3";

// Draws the whole SVG scaled onto a square pixmap of `size` pixels; the transparent fill keeps
// whatever the image leaves undrawn, such as the tile's rounded corners, see-through.
QPixmap Render(QSvgRenderer& renderer, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

}  // namespace

// The images live in a resource of the static ui library, which must be
// registered by hand.
static void RegisterIcons() {
    // The flag is set before the resource is registered, so every later call returns at once and
    // the registration runs only once.
    static bool registered = false;
    if (registered) return;
    registered = true;
    Q_INIT_RESOURCE(icons);
}

QIcon ToolIcon(const QString& name, const QColor& colour) {
    RegisterIcons();
    QFile file(QStringLiteral(":/icons/%1.svg").arg(name));
    // A missing image yields the null icon, as does an SVG that fails to parse below.
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray svg = file.readAll();
    // Recolours the tile by swapping every occurrence of the drawn colour's text for `colour` as
    // "#rrggbb"; for example, kBeefTileColour gives "#8b4513". Passing kDairyTileColour leaves the
    // image unchanged, because it is the drawn colour.
    svg.replace(kDrawnTileColour, colour.name().toLatin1());
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) return {};
    QIcon icon;
    // One renderer draws all three sizes, so each size is rendered from the SVG rather than scaled
    // from another pixmap.
    for (int size : {16, 24, 32}) icon.addPixmap(Render(renderer, size));
    return icon;
}

// Any command without its own image, including unknown numbers, falls to the empty name.
QString CommandIconName(int command) {
    switch (command) {
        case Command::SelectInputFiles:
            return QStringLiteral("select_input_files");
        case Command::SaveFarmFile:
            return QStringLiteral("save_farm_file");
        case Command::MetricUnits:
            return QStringLiteral("metric_units");
        case Command::FeedInformation:
            return QStringLiteral("feed_information");
        case Command::HerdInformation:
            return QStringLiteral("herd_information");
        case Command::ManureInformation:
            return QStringLiteral("manure_information");
        case Command::Calculate:
            return QStringLiteral("calculate");
        case Command::ShowFootprints:
            return QStringLiteral("show_footprints");
        case Command::ShowOutputData:
            return QStringLiteral("show_output_data");
        case Command::Figures:
            return QStringLiteral("figures");
        case Command::CloseAll:
            return QStringLiteral("close_all");
        case Command::Print:
            return QStringLiteral("print");
        case Command::HelpContents:
            return QStringLiteral("help_contents");
        case Command::ContextHelp:
            return QStringLiteral("context_help");
        case Command::EditCut:
            return QStringLiteral("edit_cut");
        case Command::EditCopy:
            return QStringLiteral("edit_copy");
        case Command::EditPaste:
            return QStringLiteral("edit_paste");
        default:
            return {};
    }
}

QIcon ApplicationIcon() {
    QIcon icon;
    // Five renderings from 16 to 64 pixels, so the window system can pick a size that fits without
    // scaling.
    for (int size : {16, 24, 32, 48, 64}) icon.addPixmap(ApplicationPicture(size));
    return icon;
}

QPixmap ApplicationPicture(int size) {
    RegisterIcons();
    // Unlike ToolIcon, the application image is drawn in its own colours, with no tile
    // recolouring.
    QSvgRenderer renderer(QStringLiteral(":/icons/application.svg"));
    return Render(renderer, size);
}
