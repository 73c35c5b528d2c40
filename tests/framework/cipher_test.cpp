/*
 * Checks the password cipher through its public functions and the bookcipher tool by running it as
 * a separate process. The cipher tests encipher a text, then read, change or cut the resulting
 * bytes at fixed positions and decipher them again. Those positions follow the block's layout:
 * magic at 0, round count at 8, salt at 12, nonce at 28, text at 40, tag at the end. An envelope
 * is such a block in Base64, so it is decoded before its bytes are compared. The round count set
 * for testing outlasts the call that sets it, so it has to be put back.
 */
#include "framework/files/AtomicFile.h"
#include "framework/plugins/Base64.h"
#include "framework/plugins/PasswordCipher.h"

#include "support/ProgramProcess.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

TEST(PasswordCipher, RoundTripsAndIsRandomised) {
    for (const std::string& data :
         {std::string(), std::string("QVR|\xc3\xa9|\r\n"), std::string(5000, '\x01')}) {
        const auto block = fw::Encrypt(data, "secret", 0);
        ASSERT_TRUE(block.ok) << block.error;
        // Searching for an empty string succeeds at position 0, so this check would fail for the
        // empty text.
        if (!data.empty()) {
            EXPECT_EQ(block.data.find(data), std::string::npos); // never stored in the clear
        }
        const auto back = fw::Decrypt(block.data, "secret", 0);
        ASSERT_TRUE(back.ok) << back.error;
        EXPECT_EQ(back.data, data);
    }
    // Equal inputs must still give different blocks, because each call draws a new salt and nonce.
    EXPECT_NE(fw::Encrypt("same", "pw").data, fw::Encrypt("same", "pw").data);
}

TEST(PasswordCipher, RefusesWrongPasswordOffsetAndDamage) {
    const auto block = fw::Encrypt("chapter bank", "right", 0);
    ASSERT_TRUE(block.ok);
    EXPECT_FALSE(fw::Decrypt(block.data, "wrong", 0).ok);
    EXPECT_FALSE(fw::Decrypt(block.data, "", 0).ok);
    // The offset must match like the password does: a block made for 0 does not open for 1.
    EXPECT_FALSE(fw::Decrypt(block.data, "right", 1).ok);
    // One flipped bit anywhere: the magic, the iteration count, salt, nonce, text, tag.
    for (const size_t at :
         {size_t{0}, size_t{9}, size_t{15}, size_t{30}, size_t{42}, block.data.size() - 1}) {
        std::string damaged = block.data;
        // At byte 9 the stored count 00 01 86 a0 becomes 00 00 86 a0, which is 34464 rounds
        // instead of 100000. That is below the limit, so the refusal has to come from the wrong
        // key it yields.
        damaged[at] = static_cast<char>(damaged[at] ^ 0x01);
        const auto result = fw::Decrypt(damaged, "right", 0);
        EXPECT_FALSE(result.ok) << "byte " << at;
        // A failed result carries no text, so a caller cannot pick up bytes that did not pass the
        // check.
        EXPECT_TRUE(result.data.empty());
        EXPECT_FALSE(result.error.empty());
    }
    EXPECT_FALSE(fw::Decrypt(block.data.substr(0, block.data.size() - 1), "right").ok);
    EXPECT_FALSE(fw::Decrypt("", "right").ok);
    EXPECT_FALSE(fw::Decrypt("plain text that was never enciphered at all", "right").ok);
    // A huge iteration count in a forged header is refused before any work is done.
    std::string forged = block.data;
    // Bytes 8 to 11 hold the count with the highest byte first, so this asks for 2147483647
    // rounds.
    forged.replace(8, 4, "\x7f\xff\xff\xff");
    EXPECT_EQ(fw::Decrypt(forged, "right").error, "damaged enciphered file");
    // So is one round more than the layer writes: nothing this program wrote asks for it.
    forged.replace(8, 4, std::string("\x00\x01\x86\xa1", 4)); // kCipherIterations + 1
    // The count now reads 100001. Its length of 4 is passed above because the leading zero byte
    // would otherwise end the string.
    EXPECT_EQ(fw::Decrypt(forged, "right").error, "damaged enciphered file");
}

TEST(PasswordCipher, TestRoundsAreWrittenAndAreTheMostRead) {
    const auto normal = fw::Encrypt("bank", "right");
    fw::setCipherRoundsForTesting(2);
    const auto cheap = fw::Encrypt("bank", "right");
    const bool cheapRead = fw::Decrypt(cheap.data, "right").ok;
    const auto normalRead = fw::Decrypt(normal.data, "right");
    // Zero brings back the normal count. This comes before the first check, because a failing
    // ASSERT leaves the test at once and would hand the count of 2 to later tests.
    fw::setCipherRoundsForTesting(0);
    ASSERT_TRUE(cheap.ok);
    EXPECT_EQ(cheap.data.substr(8, 4), std::string("\0\0\0\x02", 4));
    EXPECT_TRUE(cheapRead);
    EXPECT_EQ(normalRead.error, "damaged enciphered file");
    EXPECT_TRUE(fw::Decrypt(normal.data, "right").ok);
    // The count is an upper limit when reading, not an exact demand, so a block of 2 rounds still
    // opens under the normal setting.
    EXPECT_TRUE(fw::Decrypt(cheap.data, "right").ok);
}

TEST(PasswordCipher, Envelope) {
    const auto envelope = fw::EncryptToEnvelope("Title|Book\r\n", "pw");
    ASSERT_TRUE(envelope.ok);
    // Finding no character outside the alphabet also shows that the envelope holds no line ends.
    EXPECT_EQ(envelope.data.find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(fw::DecryptEnvelope(envelope.data, "pw").data, "Title|Book\r\n");
    EXPECT_EQ(fw::DecryptEnvelope(fw::EncodeBase64(fw::DecodeBase64(envelope.data), 76), "pw").data,
              "Title|Book\r\n");
    EXPECT_FALSE(fw::DecryptEnvelope("not base64 at all", "pw").ok);
}

namespace {
// Runs the bookcipher tool with the arguments (its standard output kept).
ProgramOutcome runTool(std::vector<std::string> arguments) {
    // TESSEL_BINARY_DIR must expand to a string literal, since it is joined to the rest of the
    // path at compile time.
    arguments.insert(arguments.begin(), TESSEL_BINARY_DIR "/devtools/bookcipher");
    return runProgramProcess(arguments, {.limit = std::chrono::seconds(30), .captureOutput = true});
}
} // namespace

// The exit codes tell failures apart: 0 is success, 1 is content that does not decipher, 2 is a
// wrong command line, 3 is a file that cannot be used.
TEST(BookCipherTool, EnciphersAndDeciphersFiles) {
    ScratchFolder dir;
    const std::string plain = dir.put("book.dat", "TITLE|Sample\r\nPAGES|12\r\n");
    ASSERT_EQ(runTool({"encrypt", "--password", "pw", plain, dir.file("book.inx")}).exitCode, 0);
    const std::string envelope = readFileBytes(dir.file("book.inx"));
    EXPECT_EQ(fw::DecryptEnvelope(envelope, "pw").data, "TITLE|Sample\r\nPAGES|12\r\n");

    // Encrypting named no offset and decrypting with 0 succeeds, so the tool's default offset is
    // 0.
    ASSERT_EQ(runTool({"decrypt", "--password", "pw", "--offset", "0", dir.file("book.inx"),
                       dir.file("back.dat")})
                  .exitCode,
              0);
    EXPECT_EQ(readFileBytes(dir.file("back.dat")), "TITLE|Sample\r\nPAGES|12\r\n");

    const auto wrong =
        runTool({"decrypt", "--password", "nope", dir.file("book.inx"), dir.file("out.dat")});
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_NE(wrong.errors.find("wrong password"), std::string::npos);
    // With an empty text both sides would be npos and match; the check for the message above rules
    // that out.
    EXPECT_EQ(wrong.errors.find('\n'), wrong.errors.size() - 1); // one line
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.dat")));

    EXPECT_EQ(runTool({"encrypt", plain, dir.file("x")}).exitCode, 2); // no password
    // Scrambling takes no password, so giving one counts as a wrong command line.
    EXPECT_EQ(runTool({"scramble", "--password", "pw", plain, dir.file("x")}).exitCode, 2);
    EXPECT_EQ(runTool({"encrypt", "--password", "pw", dir.file("none"), dir.file("x")}).exitCode,
              3);
}

TEST(BookCipherTool, ScramblesAndUnscramblesAsTheProgramDoes) {
    ScratchFolder dir;
    ASSERT_EQ(runTool({"scramble", dir.put("abc.txt", "abc"), dir.file("abc.qz2")}).exitCode, 0);
    // The same text scrambles to the same bytes, so the exact output can be pinned. A round trip
    // alone would not notice a changed format.
    EXPECT_EQ(readFileBytes(dir.file("abc.qz2")), "WkdWbQ==3");

    const std::string bank = "1. Which layer holds the weather?|Troposphere|Stratosphere|\r\n";
    ASSERT_EQ(runTool({"scramble", dir.put("bank.txt", bank), dir.file("bank.qz2")}).exitCode, 0);
    ASSERT_EQ(runTool({"unscramble", dir.file("bank.qz2"), dir.file("back.txt")}).exitCode, 0);
    EXPECT_EQ(readFileBytes(dir.file("back.txt")), bank);

    const auto damaged =
        runTool({"unscramble", dir.put("bad.qz2", "not scrambled!"), dir.file("out.txt")});
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.txt")));
}

// Told to write to its standard output, by "-" or by a name of it, the tool writes there as to a
// stream; anything else that is no regular file is refused, and left as it is.
TEST(BookCipherTool, WritesToStandardOutputAsAStreamAndRefusesWhatIsNoFile) {
    ScratchFolder dir;
    const std::string in = dir.put("abc.txt", "abc");
    for (const std::string& out : {std::string("-"), std::string("/dev/stdout")}) {
        const ProgramOutcome toOutput = runTool({"scramble", in, out});
        EXPECT_EQ(toOutput.exitCode, 0) << out << ": " << toOutput.errors;
        EXPECT_EQ(toOutput.output, "WkdWbQ==3") << out;
    }
    // symlink_status looks at the name without following it, so this would fail if the tool had
    // put a regular file in its place.
    EXPECT_EQ(std::filesystem::symlink_status("/dev/stdout").type(),
              std::filesystem::file_type::symlink);

    const std::string pipe = dir.file("pipe");
    // Nobody reads this pipe, so a plain open for writing would block instead of returning an
    // error.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ScratchFolder elsewhere("elsewhere");
    std::filesystem::create_symlink(elsewhere.put("theirs.txt", "theirs"), dir.file("link.txt"));
    for (const std::string& out : {pipe, dir.file("link.txt")}) {
        const ProgramOutcome refused = runTool({"scramble", in, out});
        EXPECT_EQ(refused.exitCode, 3) << out;
        // The reason comes from replacementRefusal, so the tool must report exactly what that
        // function says about the path.
        EXPECT_EQ(refused.errors, "bookcipher: " + out + " " + fw::replacementRefusal(out) +
                                      ": it was not written.\n");
        EXPECT_EQ(refused.output, "");
    }
    EXPECT_EQ(std::filesystem::symlink_status(pipe).type(), std::filesystem::file_type::fifo);
    EXPECT_EQ(readFileBytes(elsewhere.file("theirs.txt")), "theirs");
}

// Without randomness the salt has to depend on the inputs, or different texts under one password
// would share a key and nonce.
TEST(PasswordCipher, ReproducibleFormGivesTheSameBytesForTheSameInput) {
    const auto first = fw::EncryptToEnvelopeReproducible("Page 1\r\nclouds\r\n", "pw");
    ASSERT_TRUE(first.ok) << first.error;
    EXPECT_EQ(fw::EncryptToEnvelopeReproducible("Page 1\r\nclouds\r\n", "pw").data, first.data);
    EXPECT_EQ(fw::DecryptEnvelope(first.data, "pw").data, "Page 1\r\nclouds\r\n");
    EXPECT_FALSE(fw::DecryptEnvelope(first.data, "other").ok);
    // Another text, password or offset: another salt, so nothing is shared between the blocks.
    const std::string salt = fw::DecodeBase64(first.data).substr(12, 28);
    // The 28 bytes from position 12 cover the salt and the nonce after it. Each input differs from
    // the first in one small thing: the last byte, the case of one password letter, or the offset.
    for (const auto& other : {fw::EncryptReproducible("Page 1\r\nclouds\r\r", "pw"),
                              fw::EncryptReproducible("Page 1\r\nclouds\r\n", "pW"),
                              fw::EncryptReproducible("Page 1\r\nclouds\r\n", "pw", 1)}) {
        ASSERT_TRUE(other.ok);
        EXPECT_NE(other.data.substr(12, 28), salt);
    }
    EXPECT_TRUE(fw::Decrypt(fw::EncryptReproducible("", "pw").data, "pw").ok);
}

TEST(PasswordCipher, EnciphersAgainUnderAnEarlierBlocksSaltWithAFreshNonce) {
    const auto earlier = fw::Encrypt("FMPages|6\r\n", "pw");
    ASSERT_TRUE(earlier.ok);
    const auto again = fw::EncryptLike("FMPages|7\r\n", "pw", earlier.data);
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_EQ(again.data.substr(0, 28), earlier.data.substr(0, 28)); // magic, rounds, salt
    // The same password, rounds and salt yield the same key, so only a new nonce keeps the two
    // texts from sharing both.
    EXPECT_NE(again.data.substr(28, 12), earlier.data.substr(28, 12));
    EXPECT_EQ(fw::Decrypt(again.data, "pw").data, "FMPages|7\r\n");
    // Kept keys are looked up by everything they come from: another password or offset under
    // the same salt is refused, also once the key has been kept.
    EXPECT_FALSE(fw::Decrypt(again.data, "pw2").ok);
    EXPECT_FALSE(fw::Decrypt(again.data, "pw", 1).ok);
    // With the kept keys dropped, the key has to be derived again from the salt in the block, so
    // reading must not depend on an earlier call.
    fw::forgetDerivedKeys();
    EXPECT_EQ(fw::Decrypt(again.data, "pw").data, "FMPages|7\r\n");

    // An earlier block that gives no salt: a new random one, as Encrypt makes.
    for (const std::string& unusable :
         {std::string(), std::string("not a block"), earlier.data.substr(0, 20)}) {
        // The block cut to 20 bytes ends after 8 of the 16 salt bytes, and such a partial salt
        // must not be reused.
        const auto fresh = fw::EncryptLike("x", "pw", unusable);
        ASSERT_TRUE(fresh.ok);
        EXPECT_NE(fresh.data.substr(12, 16), earlier.data.substr(12, 16));
        EXPECT_EQ(fw::Decrypt(fresh.data, "pw").data, "x");
    }
    const auto envelope = fw::EncryptToEnvelope("a", "pw");
    const auto like = fw::EncryptToEnvelopeLike("b", "pw", envelope.data);
    // Base64 turns three bytes into four characters, so the salt's position holds only after
    // decoding.
    EXPECT_EQ(fw::DecodeBase64(like.data).substr(12, 16),
              fw::DecodeBase64(envelope.data).substr(12, 16));
    EXPECT_EQ(fw::DecryptEnvelope(like.data, "pw").data, "b");
}
