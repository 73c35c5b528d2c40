#pragma once

// The Flash player the web view plays movies with: a WebAssembly player installed beside the
// executable (folder "flashplayer": its script, core chunks and modules), the checks a movie
// file passes before it is handed to the player, and the page text that starts the player.
// Nothing here reaches the network.

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QUrl>

namespace fw::detail {

// Where a served folder's host offers the player (see ContentScheme.h): its files under
// kPlayerPath, the prelude below at kPreludePath, and pages the layer made under kPagesPath.
inline constexpr char kReservedFolder[] = ".tessel";
inline constexpr char kPlayerPath[] = "/.tessel/player/";
inline constexpr char kPreludePath[] = "/.tessel/prelude.js";
inline constexpr char kPagesPath[] = "/.tessel/pages/";

// The player's files: the folder named by TESSEL_FLASH_PLAYER_FOLDER when set, else
// "flashplayer" beside the executable, else the build tree's copy. "" when none holds the
// player's script.
QString flashPlayerFolder();
// The player's version ("0.6.0"), pinned by the build.
QString flashPlayerVersion();

// What a movie file's header says about it.
enum class MovieCheck {
    Playable,  // a Flash movie the player can be given
    Missing,   // no readable file
    NotAMovie, // no Flash signature, or a header that cannot be right
    Damaged,   // shorter than its header says, or a body that cannot be unpacked
};
// Reads the header (and, for a zlib-compressed movie, the whole body) of the file at `path`. A
// movie larger than 256 MB is not taken.
MovieCheck checkMovieFile(const QString& path);
// The same checks on bytes in memory (the whole file).
MovieCheck checkMovieBytes(const QByteArray& bytes);

// The script that every page playing movies loads first: reads the scheme's addresses for the
// player (the engine's fetch() reads http and https only), configures the player for no network,
// passes the page's clipboard copies, fscommand and ExternalInterface calls and player failures
// on as console messages (see PageMessage), and offers `tesselFlash.play(address)`.
QByteArray playerPreludeScript();
// The part of the prelude that passes what a page copies on as console messages; activity
// viewers run it in every page they show.
QByteArray copyHookScript();
// Where markup that belongs at the start of a page's head goes in page text: after its byte-order
// mark and doctype, if any.
qsizetype headStartOf(const QByteArray& html);
// A served HTML page with the player's scripts put in after its doctype, after `head` (markup
// that belongs at the start of the page's head, such as a base element).
QByteArray withPlayerScripts(const QByteArray& html, const QByteArray& head = {});
// A page that plays the movie at `movieAddress` (relative to the page), titled `name`, on
// `background` until the movie's first frame.
QByteArray moviePage(const QString& name, const QString& movieAddress,
                     const QColor& background = QColor(Qt::white));
// A page that starts the player with a movie of one empty frame, so that the player's script and
// module are loaded and compiled before a movie needs them; it says "warmed" ("ready", or
// "failed" when the player could not start) once done. Transparent: the view's background shows.
QByteArray warmPage();
// The script that turns a page whose player has started (warmPage's) into the movie page of
// `movieAddress`: the address `page` (of the same host), `title`, `background`; the movie plays.
QByteArray showMovieScript(const QString& movieAddress, const QUrl& page, const QString& title,
                           const QColor& background);
// The script that turns a page whose player has started into the page of markup `html` at the
// address `page` (of the same host): its scripts run, the movies it frames or embeds play.
QByteArray showPageScript(const QByteArray& html, const QUrl& page);
// The movie warmPage() plays: a 1 x 1 pixel stage, one empty frame.
QByteArray emptyMovie();
// The page shown instead of a movie that cannot be played.
QString movieFailurePage(const QString& name);
// Whether page text embeds a movie (names a ".swf" file).
bool mentionsMovie(const QByteArray& html);

// A console message from the prelude (or the warm page): "tessel:<kind>:<text>".
struct PageMessage {
    enum class Kind { None, Clipboard, FsCommand, ExternalCall, Failed, Warmed };
    Kind kind = Kind::None;
    QString text;
};
PageMessage parsePageMessage(const QString& message);

} // namespace fw::detail
