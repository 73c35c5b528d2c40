// bookcipher: enciphers and deciphers a file with a password, in the envelope the program reads
// (the Base64 text of the cipher block), so the sample book and the tests can make their
// enciphered files.
//
//   bookcipher encrypt --password TEXT [--offset N] IN OUT
//   bookcipher decrypt --password TEXT [--offset N] IN OUT
//   bookcipher scramble IN OUT        (the program's text scrambler: tracking files, banks)
//   bookcipher unscramble IN OUT
//
// Scrambling reads IN as UTF-8 when it is valid UTF-8, else as MacRoman; unscrambling writes the
// plain text as UTF-8.
//
// OUT is replaced as a whole, and only when it is a regular file (or a link to one in its own
// folder) or nothing yet; anything else is refused with the reason. OUT "-", or a name of the
// tool's own standard output (/dev/stdout, /dev/fd/1), writes to standard output as a stream.
//
// Exit status: 0 done; 1 wrong password or damaged input; 2 bad command line; 3 a file that
// cannot be read or written. Failures print one line on stderr.

#include "app/ModGlobal.h"
#include "framework/files/AtomicFile.h"
#include "framework/files/TextStreams.h"
#include "framework/plugins/PasswordCipher.h"
#include "framework/text/Strings.h"

#include <iostream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kCipherFailed = 1;
constexpr int kUsage = 2;
constexpr int kFileFailed = 3;

int fail(int status, const std::string& why) {
    std::cerr << "bookcipher: " << why << "\n";
    return status;
}

int usage() {
    return fail(kUsage, "usage: bookcipher encrypt|decrypt --password TEXT [--offset N] IN OUT, "
                        "or bookcipher scramble|unscramble IN OUT");
}

struct Arguments {
    std::string verb;
    std::optional<std::string> password;
    int offset = 0;
    std::vector<std::string> files;
};

std::optional<Arguments> parse(int argc, char** argv) {
    if (argc < 2)
        return std::nullopt;
    Arguments arguments;
    arguments.verb = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--password" && i + 1 < argc) {
            arguments.password = argv[++i];
        } else if (argument == "--offset" && i + 1 < argc) {
            const std::string number = argv[++i];
            if (number.empty() || number.find_first_not_of("-0123456789") != std::string::npos)
                return std::nullopt;
            arguments.offset = static_cast<int>(fw::ValInt(number));
        } else if (argument.rfind("--", 0) == 0) {
            return std::nullopt;
        } else {
            arguments.files.push_back(argument);
        }
    }
    return arguments;
}

// OUT stands for this tool's standard output: "-", or a link or device that is the same file as
// its standard output (a regular file by its own name is replaced as any other).
bool namesStandardOutput(const std::string& out) {
    if (out == "-")
        return true;
    struct stat named {};
    struct stat followed {};
    struct stat output {};
    return ::lstat(out.c_str(), &named) == 0 && !S_ISREG(named.st_mode) &&
           ::stat(out.c_str(), &followed) == 0 && ::fstat(STDOUT_FILENO, &output) == 0 &&
           followed.st_dev == output.st_dev && followed.st_ino == output.st_ino;
}

// Writes the bytes to OUT: to standard output as a stream, or replacing the file as a whole.
int writeOut(const std::string& out, const std::string& bytes) {
    if (namesStandardOutput(out)) {
        std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::cout.flush();
        return std::cout ? 0 : fail(kFileFailed, "cannot write to standard output");
    }
    if (!fw::writeTextFile(out, bytes, fw::Encoding::None))
        return fail(kFileFailed, fw::lastWriteError());
    return 0;
}

int scramble(bool scrambling, const std::string& in, const std::string& out) {
    std::string input;
    if (!fw::readTextFile(in, scrambling ? fw::Encoding::UTF8OrMacRoman : fw::Encoding::None,
                          input))
        return fail(kFileFailed, "cannot read " + in);
    std::string output;
    if (scrambling) {
        output = ModGlobal::scrambleText(input);
    } else {
        const auto plain = ModGlobal::unscrambleText(input);
        if (!plain)
            return fail(kCipherFailed, in + ": not a scrambled text");
        output = *plain;
    }
    return writeOut(out, output);
}

} // namespace

int main(int argc, char** argv) {
    fw::ignoreFileSizeSignal(); // a file past the size limit fails with its reason
    const auto arguments = parse(argc, argv);
    if (!arguments)
        return usage();
    const std::string& verb = arguments->verb;
    if (verb == "scramble" || verb == "unscramble") {
        if (arguments->password || arguments->files.size() != 2)
            return usage();
        return scramble(verb == "scramble", arguments->files[0], arguments->files[1]);
    }
    if ((verb != "encrypt" && verb != "decrypt") || !arguments->password ||
        arguments->files.size() != 2)
        return usage();

    const std::string& in = arguments->files[0];
    const std::string& out = arguments->files[1];
    std::string input;
    if (!fw::readTextFile(in, fw::Encoding::None, input))
        return fail(kFileFailed, "cannot read " + in);
    const fw::CipherResult result =
        verb == "encrypt" ? fw::EncryptToEnvelope(input, *arguments->password, arguments->offset)
                          : fw::DecryptEnvelope(input, *arguments->password, arguments->offset);
    if (!result.ok)
        return fail(kCipherFailed, in + ": " + result.error);
    return writeOut(out, result.data);
}
