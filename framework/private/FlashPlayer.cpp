/*
 * Finds the installed Flash player, judges whether a movie can be handed to it, and builds the
 * pages and scripts that run it. The movie checks look at a few header bytes first and unpack a
 * body only for zlib movies. Two JavaScript texts run inside the pages: the copy hook reports
 * copied text, and the prelude, which has to load before the player's own script, configures the
 * player and defines tesselFlash. moviePage, showMovieScript and showPageScript write calls to
 * tesselFlash, so they depend on its function names and argument order. The pages answer with
 * console messages starting with "tessel:", which parsePageMessage splits into a kind and a text.
 */
#include "framework/private/FlashPlayer.h"

#include "framework/text/Strings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

namespace fw::detail {

namespace {

// Limits both the real file size and the length the header declares, so it also bounds the size
// that checkUnpacked asks zlib for.
constexpr qint64 kMaxMovieBytes = 256LL * 1024 * 1024;
// Serves twice: as the file whose presence marks a player folder, and as the script name in the
// page's script address.
constexpr char kPlayerScript[] = "ruffle.js";
// The scripts below spell this prefix out in their own text, so a change here has to be made there
// too or parsePageMessage drops their messages.
constexpr char kMessageTag[] = "tessel:";

// The empty name is ruled out first because QDir takes an empty path as the current directory,
// where a stray script could match.
bool holdsPlayer(const QString& folder) {
    return !folder.isEmpty() && QFileInfo(QDir(folder).filePath(kPlayerScript)).isFile();
}

// The caller makes sure that four bytes exist from `at` on: checkMovieHeader tests for 8 bytes
// before reading at 4, and for 17 before reading at 8. The position need not be aligned.
quint32 littleEndian32(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// The verdict of a movie's first bytes (up to 17) and its length. For a zlib-packed movie that
// passes, `unpacked` is set to the length its body must unpack to (checkUnpacked).
MovieCheck checkMovieHeader(const QByteArray& head, qint64 size, quint32& unpacked) {
    // The signature is judged before the length. A file of two bytes is therefore NotAMovie, while
    // one of five bytes that begins with FWS is Damaged.
    const QByteArray signature = head.left(3);
    if (signature != "FWS" && signature != "CWS" && signature != "ZWS")
        return MovieCheck::NotAMovie;
    // The common header takes 8 bytes: signature, version byte and declared length. `head` is
    // tested as well as `size`, since a read may give fewer bytes than the file's size promises.
    if (size < 8 || head.size() < 8)
        return MovieCheck::Damaged;
    // The declared length counts the whole movie in its unpacked form, these 8 header bytes
    // included.
    const quint32 declared = littleEndian32(head, 4);
    // A version of 0, or a length that cannot even cover the header, means that the signature
    // matched by chance. Ruling out lengths below 8 also keeps the subtraction further down from
    // wrapping round.
    if (head.at(3) == 0 || declared < 8 || declared > kMaxMovieBytes || size > kMaxMovieBytes)
        return MovieCheck::NotAMovie;
    // An unpacked movie can be compared with its file directly: with 5000 declared, a file of 4999
    // bytes is Damaged and one of 5000 or more is Playable. Extra bytes at the end do no harm.
    if (signature == "FWS")
        return size < qint64(declared) ? MovieCheck::Damaged : MovieCheck::Playable;
    // Here only the lengths are compared; the body is not unpacked, and `unpacked` stays as the
    // caller set it.
    if (signature == "ZWS") {
        // LZMA: the packed length, five bytes of coder settings, then the packed body.
        if (head.size() < 17)
            return MovieCheck::Damaged;
        // The packed length stands at offset 8 and the body starts at 8 + 4 + 5 = 17, so a packed
        // length of 100 needs a file of at least 117 bytes.
        return size - 17 < qint64(littleEndian32(head, 8)) ? MovieCheck::Damaged
                                                           : MovieCheck::Playable;
    }
    // A declared length of 1008 leaves 1000 bytes for the body. Playable is provisional at this
    // point: the callers go on to checkUnpacked when this value is not zero.
    unpacked = declared - 8;
    return MovieCheck::Playable;
}

// Whether the zlib body of `bytes` (the whole file) unpacks to `unpacked` bytes.
MovieCheck checkUnpacked(const QByteArray& bytes, quint32 unpacked) {
    // qUncompress expects the unpacked length as four big-endian bytes ahead of the zlib stream,
    // whereas the movie stores it little-endian in its header. The 8 header bytes are never
    // packed, so they are left out.
    QByteArray packed(4, '\0');
    qToBigEndian<quint32>(unpacked, packed.data());
    packed += bytes.mid(8);
    // qUncompress returns an empty array when it fails, so a corrupt stream and a short one both
    // fall below `unpacked`. With `unpacked` 0 nothing could fall below it, which is why the
    // callers skip this check then.
    return qUncompress(packed).size() < qsizetype(unpacked) ? MovieCheck::Damaged
                                                            : MovieCheck::Playable;
}

// Text as a JavaScript string literal that is also safe inside a script element.
QString scriptString(const QString& text) {
    // The surrounding quotes are part of the result, so callers put it into a script as it is.
    // Characters beyond ASCII stay as they are and the callers encode the whole as UTF-8.
    QString out = "\"";
    for (const QChar c : text) {
        if (c == '\\' || c == '"')
            out += '\\' + QString(c);
        else if (c.unicode() < 0x20 || c == '<' || c == '>' || c == '&' || c.unicode() == 0x2028 ||
                 c.unicode() == 0x2029)
            out += QString("\\u%1").arg(c.unicode(), 4, 16, QChar('0'));
        else
            out += c;
    }
    return out + "\"";
}

QByteArray playerScriptTags() {
    // The order matters: the prelude sets the player's configuration and replaces fetch() before
    // the player's script runs. Neither element is async or deferred, so the browser keeps this
    // order and has run both before it reaches scripts further down.
    return QByteArray("<script src=\"") + kPreludePath + "\"></script><script src=\"" +
           kPlayerPath + kPlayerScript + "\"></script>";
}

// What a page copies is passed on as a console message, once whichever script came first: the
// copy command (the text the page's copy handler set, else the selection or the selected text
// field's), a person's copy, and the clipboard's writeText. The copy command's text is passed on
// also where the engine refused the copy.
constexpr char kCopyHook[] = R"JS((function () {
    "use strict";
    if (window.tesselCopies)
        return;
    window.tesselCopies = true;
    const say = function (text) { console.info("tessel:clipboard:" + text); };
    const selectedText = function () {
        let element = document.activeElement;
        while (element && element.shadowRoot && element.shadowRoot.activeElement)
            element = element.shadowRoot.activeElement;
        if (element && typeof element.value === "string" &&
            typeof element.selectionStart === "number")
            return element.value.substring(element.selectionStart, element.selectionEnd);
        return String(window.getSelection());
    };
    let inCommand = false;
    let copied = null;
    window.addEventListener("copy", function (event) {
        const data = event.clipboardData ? event.clipboardData.getData("text/plain") : "";
        copied = event.defaultPrevented && data ? data : selectedText();
        if (!inCommand)
            say(copied);
    });
    const execCommand = document.execCommand.bind(document);
    document.execCommand = function (command) {
        if (String(command).toLowerCase() !== "copy")
            return execCommand.apply(null, arguments);
        inCommand = true;
        copied = null;
        let done = false;
        try {
            done = execCommand.apply(null, arguments);
        } finally {
            inCommand = false;
        }
        const text = copied !== null ? copied : selectedText();
        if (done || text)
            say(text);
        return done;
    };
    if (navigator.clipboard && navigator.clipboard.writeText) {
        const writeText = navigator.clipboard.writeText.bind(navigator.clipboard);
        navigator.clipboard.writeText = function (text) {
            say(String(text));
            return writeText(text).catch(function () {});
        };
    }
})();
)JS";

// The prelude. Every console message it sends for the layer starts with kMessageTag. The player
// copies to the clipboard through a selected text field and the copy command (kCopyHook).
constexpr char kPrelude[] = R"JS((function () {
    "use strict";
    if (window.tesselFlash)
        return;
    const say = function (kind, text) { console.info("tessel:" + kind + ":" + text); };

    // The engine's fetch() reads http and https only: this scheme's addresses (the player's
    // modules, the movies) are read through XMLHttpRequest.
    const webFetch = window.fetch.bind(window);
    window.fetch = function (resource, options) {
        const address = new URL(resource instanceof Request ? resource.url : String(resource),
                                document.baseURI);
        if (address.protocol === "http:" || address.protocol === "https:")
            return webFetch(resource, options);
        return new Promise(function (resolve, reject) {
            const request = new XMLHttpRequest();
            request.open("GET", address.href);
            request.responseType = "arraybuffer";
            request.onload = function () {
                const headers = new Headers();
                const type = request.getResponseHeader("Content-Type");
                if (type)
                    headers.set("Content-Type", type);
                resolve(new Response(request.response,
                                     {status: request.status || 200, headers: headers}));
            };
            request.onerror = request.onabort = function () {
                reject(new TypeError("cannot read " + address.href));
            };
            request.send();
        });
    };

    // ExternalInterface calls reach the page as functions the player makes from the call's
    // name: those are logged.
    const callForm = /^return \(([\s\S]*)\)\(\.\.\.arguments\);$/;
    const logged = function (made, body) {
        const call = callForm.exec(String(body));
        if (!call)
            return made;
        return function () {
            let values = "";
            try { values = JSON.stringify(Array.from(arguments)); } catch (e) { values = "?"; }
            say("external", call[1] + " " + values);
            return made.apply(this, arguments);
        };
    };
    window.Function = new Proxy(window.Function, {
        construct: function (target, args) {
            return logged(Reflect.construct(target, args), args[args.length - 1]);
        },
        apply: function (target, self, args) {
            return logged(Reflect.apply(target, self, args), args[args.length - 1]);
        }
    });

    // Each player: its fscommand calls are logged; one that gave up is reported.
    const hooked = new WeakSet();
    const failed = new WeakSet();
    const movieOf = function (player) {
        try {
            const config = player.ruffle().loadedConfig;
            if (config && config.url)
                return decodeURIComponent(new URL(config.url, document.baseURI).pathname
                                              .split("/").pop());
        } catch (e) {}
        return document.title;
    };
    const fail = function (player) {
        if (failed.has(player))
            return;
        failed.add(player);
        say("failed", movieOf(player));
    };
    const watch = function () {
        for (const player of document.querySelectorAll("ruffle-player, ruffle-object, ruffle-embed")) {
            if (!hooked.has(player)) {
                hooked.add(player);
                player.onFSCommand = function (command, args) {
                    say("fscommand", command + " " + args);
                    return true;
                };
            }
            if (player.shadowRoot && player.shadowRoot.getElementById("panic"))
                fail(player);
        }
    };
    setInterval(watch, 200);
    document.addEventListener("DOMContentLoaded", watch);

    // A frame whose address is a movie plays the movie in its place, at the frame's size (the
    // engine shows no movie in a frame of its own).
    const framedMovies = function () {
        const size = function (value) {
            return /^\d+$/.test(value || "") ? value + "px" : (value || "100%");
        };
        for (const frame of document.querySelectorAll("iframe[src], frame[src]")) {
            let address;
            try { address = new URL(frame.getAttribute("src"), document.baseURI); } catch (e) {
                continue;
            }
            if (!/\.swf$/i.test(address.pathname))
                continue;
            const player = window.RufflePlayer.newest().createPlayer();
            player.style.display = "inline-block";
            player.style.width = size(frame.getAttribute("width"));
            player.style.height = size(frame.getAttribute("height"));
            frame.replaceWith(player);
            watch();
            player.ruffle().load({url: address.href, allowScriptAccess: true}).catch(function () {
                fail(player);
            });
        }
    };
    document.addEventListener("DOMContentLoaded", framedMovies);

    // No network, no prompts: the player's files come from this host, movies start at once; a
    // stage of another shape than its box shows its background colour around it, not black bars.
    window.RufflePlayer = window.RufflePlayer || {};
    window.RufflePlayer.config = Object.assign({}, window.RufflePlayer.config || {}, {
        publicPath: new URL("/.tessel/player/", location.href).href,
        polyfills: true,
        autoplay: "on",
        splashScreen: false,
        unmuteOverlay: "hidden",
        contextMenu: "off",
        upgradeToHttps: false,
        allowNetworking: "all",
        openUrlMode: "deny",
        showSwfDownload: false,
        warnOnUnsupportedContent: false,
        letterbox: "fullscreen"
    });

    // The page's players go; the page takes the address `page` (of the same host).
    const leave = function (page) {
        for (const player of document.querySelectorAll("ruffle-player")) {
            try { player.ruffle().destroy(); } catch (e) {}
            player.remove();
        }
        history.replaceState(null, "", page);
    };

    window.tesselFlash = {
        play: function (address) {
            const player = window.RufflePlayer.newest().createPlayer();
            player.style.display = "block";
            player.style.width = "100%";
            player.style.height = "100%";
            document.body.appendChild(player);
            watch();
            player.ruffle().load({url: address, allowScriptAccess: true}).catch(function () {
                fail(player);
            });
        },
        // A page whose player has started becomes the page of another movie: its players go,
        // it takes the movie page's address, title and background, and plays the movie.
        show: function (address, page, title, background) {
            leave(page);
            document.title = title;
            document.documentElement.style.background = background;
            document.body.style.background = background;
            window.tesselFlash.play(address);
        },
        // The same for a page of markup `html` (its scripts run as they are put in): its body,
        // title, base and styles take the place of this page's, at the address `page`; the
        // movies it frames or embeds play.
        showPage: function (html, page) {
            leave(page);
            const shown = new DOMParser().parseFromString(html, "text/html");
            for (const old of document.head.querySelectorAll("style, base, link"))
                old.remove();
            document.documentElement.removeAttribute("style");
            const scripts = [];
            for (const part of shown.head.children) {
                if (part.localName === "title")
                    continue;
                const made = document.importNode(part, true);
                document.head.appendChild(made);
                if (made.localName === "script")
                    scripts.push(made);
            }
            document.title = shown.title;
            const body = document.importNode(shown.body, true);
            document.body.replaceWith(body);
            scripts.push(...body.querySelectorAll("script"));
            for (const script of scripts) {
                const run = document.createElement("script");
                for (const attribute of script.attributes)
                    run.setAttribute(attribute.name, attribute.value);
                run.async = false;
                run.textContent = script.textContent;
                script.replaceWith(run);
            }
            framedMovies();
            watch();
        }
    };
})();
)JS";

} // namespace

QString flashPlayerFolder() {
    // A folder named in the environment is final: if it holds no player the answer is "", with no
    // fallback to the other places, so a mistyped override shows up instead of quietly running
    // another copy.
    const QString named = qEnvironmentVariable("TESSEL_FLASH_PLAYER_FOLDER");
    if (!named.isEmpty())
        return holdsPlayer(named) ? QDir(named).absolutePath() : QString();
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath("flashplayer");
    if (holdsPlayer(beside))
        return beside;
    // This path is fixed when the program is compiled, so it serves runs from a build tree where
    // nothing has been installed beside the executable.
    const QString built = TESSEL_BUILD_FLASH_PLAYER_DIR;
    return holdsPlayer(built) ? built : QString();
}

QString flashPlayerVersion() {
    // A compile-time value: it is not read from the folder that flashPlayerFolder finds, so naming
    // another folder does not change it.
    return TESSEL_FLASH_PLAYER_VERSION;
}

MovieCheck checkMovieBytes(const QByteArray& bytes) {
    // Stays 0 unless the header announces a zlib body, so it doubles as the sign that there is
    // something to unpack.
    quint32 unpacked = 0;
    const MovieCheck header = checkMovieHeader(bytes.left(17), bytes.size(), unpacked);
    // Only a zlib movie whose header passed is unpacked; the other verdicts stand as the header
    // gave them.
    return header == MovieCheck::Playable && unpacked ? checkUnpacked(bytes, unpacked) : header;
}

MovieCheck checkMovieFile(const QString& path) {
    QFile file(path);
    // isFile() turns away folders, so a path to one counts as Missing, as does a file that exists
    // but cannot be opened.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return MovieCheck::Missing;
    quint32 unpacked = 0;
    // peek() leaves the read position at the start, so the readAll() below still delivers the
    // header that checkUnpacked skips. A file over the size limit is refused here, before its
    // contents are read into memory.
    const MovieCheck header = checkMovieHeader(file.peek(17), file.size(), unpacked);
    return header == MovieCheck::Playable && unpacked ? checkUnpacked(file.readAll(), unpacked)
                                                      : header;
}

QByteArray playerPreludeScript() {
    // Each of the two scripts is a function that calls itself and ends with a semicolon, so they
    // can simply be joined. Each also sets a mark on the window and returns at once on a second
    // run, so a page that already has the copy hook does not report a copy twice.
    return QByteArray(kCopyHook) + kPrelude;
}

QByteArray copyHookScript() {
    return QByteArray(kCopyHook);
}

qsizetype headStartOf(const QByteArray& html) {
    // The UTF-8 byte-order mark takes three bytes. Markup put ahead of it would leave the mark in
    // the middle of the page.
    qsizetype at = html.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    static const QRegularExpression doctype(R"(^\s*<!doctype[^>]*>)",
                                            QRegularExpression::CaseInsensitiveOption);
    // Latin-1 maps each byte to one character, so the match's end is also a byte offset. Only the
    // first 1024 bytes are searched, and anything but white space before the doctype prevents a
    // match.
    const auto match = doctype.match(QString::fromLatin1(html.mid(at, 1024)));
    // A doctype of 15 bytes after a byte-order mark gives 3 + 15 = 18. Script elements placed
    // ahead of the doctype would make the browser ignore it and lay the page out in quirks mode.
    if (match.hasMatch())
        at += match.capturedEnd();
    return at;
}

QByteArray withPlayerScripts(const QByteArray& html, const QByteArray& head) {
    QByteArray out = html;
    // `head` goes first so that a base element in it precedes every address it should govern. The
    // player's scripts follow, ahead of the page's own markup, so their hooks are in place when
    // the page's scripts run.
    out.insert(headStartOf(html), head + playerScriptTags());
    return out;
}

// A page that runs the player: `script` in its body, on the CSS colour `background` until it
// draws.
QByteArray playerPage(const QString& title, const QByteArray& background,
                      const QByteArray& script) {
    // The title is escaped here, but `background` and `script` go in unchanged: the caller passes
    // a ready CSS colour and a script whose texts went through scriptString. The script can use
    // tesselFlash because the scripts in the head have run by then.
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" +
           title.toHtmlEscaped().toUtf8() + "</title>" + playerScriptTags() +
           "<style>html,body{margin:0;padding:0;width:100%;height:100%;overflow:hidden;"
           "background:" +
           background + "}</style></head><body><script>" + script + "</script></body></html>\n";
}

QByteArray moviePage(const QString& name, const QString& movieAddress, const QColor& background) {
    // QColor::name() gives the form #rrggbb, without alpha. For the address "intro.swf" the page's
    // script reads tesselFlash.play("intro.swf"); with the quotes supplied by scriptString.
    return playerPage(name, background.name().toLatin1(),
                      "tesselFlash.play(" + scriptString(movieAddress).toUtf8() + ");");
}

QByteArray showMovieScript(const QString& movieAddress, const QUrl& page, const QString& title,
                           const QColor& background) {
    // Runs in a page that has loaded the prelude already; the player's loaded code is kept, which
    // spares starting it afresh. The prelude destroys the old players first and then sets the
    // address through history.replaceState, which throws for a page of another host.
    return "tesselFlash.show(" + scriptString(movieAddress).toUtf8() + ", " +
           scriptString(page.toString(QUrl::FullyEncoded)).toUtf8() + ", " +
           scriptString(title).toUtf8() + ", " + scriptString(background.name()).toUtf8() + ");";
}

QByteArray showPageScript(const QByteArray& html, const QUrl& page) {
    // The markup is read as UTF-8, so a page in another encoding has to be converted before the
    // call. In the page, the script elements are created anew, because those that come from a
    // parsed document do not run, and async is turned off so that they run in order. Framed movies
    // are then started directly, since DOMContentLoaded does not come again.
    return "tesselFlash.showPage(" + scriptString(QString::fromUtf8(html)).toUtf8() + ", " +
           scriptString(page.toString(QUrl::FullyEncoded)).toUtf8() + ");";
}

QByteArray emptyMovie() {
    // Signature, version 10, length 20; a stage of 20 x 20 twips (5-bit field size 6); 24 frames
    // a second, one frame; a ShowFrame tag and the End tag.
    static constexpr unsigned char movie[] = {'F',  'W',  'S', 10, 20, 0, 0,    0, 0x30, 0x0A,
                                              0x00, 0xA0, 0,   24, 1,  0, 0x40, 0, 0,    0};
    // The array's size and the length byte in it have to agree: 20 bytes, 20 declared. With fewer
    // bytes than declared, checkMovieBytes would call the movie Damaged.
    return QByteArray(reinterpret_cast<const char*>(movie), sizeof movie);
}

QByteArray warmPage() {
    QByteArray bytes;
    // The bytes are written into the script as decimal numbers, so the page needs no movie file.
    // The cast makes 0xA0 come out as 160 and not as -96 where char is signed.
    for (const char byte : emptyMovie())
        bytes += QByteArray::number(static_cast<unsigned char>(byte)) + ',';
    // Drops the comma after the last number.
    bytes.chop(1);
    // The outcome arrives as "tessel:warmed:ready" or "tessel:warmed:failed", which
    // parsePageMessage turns into Kind::Warmed with the last word as its text. The player gets a
    // size of one pixel, matching the movie's stage, and the empty title is of no matter until
    // showMovieScript or showPageScript sets another.
    return playerPage(
        QString(), "transparent",
        "(function () {\n"
        "    const player = window.RufflePlayer.newest().createPlayer();\n"
        "    player.style.display = \"block\";\n"
        "    player.style.width = player.style.height = \"1px\";\n"
        "    document.body.appendChild(player);\n"
        "    const said = function (how) { console.info(\"tessel:warmed:\" + how); };\n"
        "    player.ruffle().load({data: new Uint8Array([" +
            bytes +
            "]), allowScriptAccess: false})\n"
            "        .then(function () { said(\"ready\"); }, function () { said(\"failed\"); });\n"
            "})();");
}

QString movieFailurePage(const QString& name) {
    // The name is escaped before it joins the sentence, as the result is used as markup twice, in
    // the title and in the body. The page loads none of the player's scripts, so it can be shown
    // when no player is installed.
    const QString text = "This activity could not be played: " +
                         QString::fromStdString(fw::shownName(name.toStdString())).toHtmlEscaped();
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + text +
           "</title></head><body style=\"font-family:sans-serif;margin:2em\"><p>" + text +
           "</p></body></html>\n";
}

bool mentionsMovie(const QByteArray& html) {
    // Lower-casing first makes ".SWF" count as well. This is a plain text search, so a movie named
    // in visible text or in a comment counts like an embedded one.
    return html.toLower().contains(".swf");
}

PageMessage parsePageMessage(const QString& message) {
    // Pages log messages of their own; those come back as Kind::None with an empty text.
    if (!message.startsWith(kMessageTag))
        return {};
    // sizeof counts the terminating zero, so the tag's length is 8 - 1 = 7 and the search starts
    // just behind the tag's own colon.
    const qsizetype colon = message.indexOf(':', qsizetype(sizeof kMessageTag - 1));
    if (colon < 0)
        return {};
    // For "tessel:clipboard:a:b" the colon is found at 16, so the kind is the 16 - 8 + 1 = 9
    // characters from 7 on.
    const QString kind =
        message.mid(sizeof kMessageTag - 1, colon - qsizetype(sizeof kMessageTag) + 1);
    // Whatever follows the first colon after the kind is kept whole: the example above gives
    // "a:b". The text may also be empty or hold line breaks.
    const QString text = message.mid(colon + 1);
    using Kind = PageMessage::Kind;
    // These names have to match what the scripts send: "clipboard" comes from the copy hook,
    // "fscommand", "external" and "failed" from the prelude, "warmed" from the warm page.
    if (kind == "clipboard")
        return {Kind::Clipboard, text};
    if (kind == "fscommand")
        return {Kind::FsCommand, text};
    if (kind == "external")
        return {Kind::ExternalCall, text};
    if (kind == "failed")
        return {Kind::Failed, text};
    if (kind == "warmed")
        return {Kind::Warmed, text};
    // A kind not listed above is treated like a message without the tag.
    return {};
}

} // namespace fw::detail
