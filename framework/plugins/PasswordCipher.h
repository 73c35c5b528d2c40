#pragma once

// The password cipher of the enciphered book files (.inx, .tpf, search.ndx, the question banks)
// and of the results exports. Authenticated: AES-256-GCM with a key derived by
// PBKDF2-HMAC-SHA256 from the password, a random salt and the offset; a random nonce per
// message. A wrong password or any damaged byte is an error, never garbage. Uses OpenSSL's
// libcrypto.
//
// Derived keys are kept for the run (a few, by password, salt, rounds and offset), so a file that
// is read again, or enciphered again under its own salt (EncryptLike), costs no second
// derivation.
//
// The cipher block:
//   "TSLCIPH1"            8 bytes, magic
//   iterations            4 bytes, big-endian (PBKDF2 rounds; at most kMaxIterations)
// A block never carries more rounds than this layer writes: the rounds are paid for before the
// tag can be checked, so a block asking for more is refused as damaged rather than costing
// seconds of key derivation.
//   salt                  16 bytes
//   nonce                 12 bytes
//   ciphertext            as long as the data
//   tag                   16 bytes (covers the header too)
// The envelope on disk is the Base64 text of the block (one line, no line end).

#include <string>
#include <string_view>

namespace fw {

struct CipherResult {
    bool ok = false;
    std::string data;  // the result when ok
    std::string error; // one line saying why not, when !ok
};

constexpr int kCipherIterations = 100000;
constexpr int kMaxIterations = kCipherIterations;

// Enciphers the bytes with the password; the offset takes part in the key (the book files use
// 0). Fails only when the system's random source or libcrypto fails.
CipherResult Encrypt(std::string_view data, std::string_view password, int offset = 0);
// The same, with salt and nonce taken from the password, offset and data instead of the random
// source: the same input always gives the same block. For book files built from sources, whose
// builds must be repeatable; it shows only that two files hold the same text.
CipherResult EncryptReproducible(std::string_view data, std::string_view password, int offset = 0);
// Enciphers under the salt and rounds of an earlier block (the file being replaced) with a fresh
// random nonce, so that its key is used again; a block that gives no salt (damaged, another form)
// gets a new random salt as Encrypt does.
CipherResult EncryptLike(std::string_view data, std::string_view password,
                         std::string_view earlierBlock, int offset = 0);
// Deciphers a block made by Encrypt with the same password and offset.
CipherResult Decrypt(std::string_view block, std::string_view password, int offset = 0);

// The same, on the Base64 envelope of the files.
CipherResult EncryptToEnvelope(std::string_view data, std::string_view password, int offset = 0);
CipherResult EncryptToEnvelopeReproducible(std::string_view data, std::string_view password,
                                           int offset = 0);
CipherResult EncryptToEnvelopeLike(std::string_view data, std::string_view password,
                                   std::string_view earlierEnvelope, int offset = 0);
CipherResult DecryptEnvelope(std::string_view envelope, std::string_view password, int offset = 0);

// Forgets the kept keys (their bytes wiped); the next use of each derives it again.
void forgetDerivedKeys();
// Test-only: the rounds that Encrypt writes and the most that Decrypt accepts (0 restores
// kCipherIterations). Fuzzing lowers it so that one input costs microseconds, not milliseconds.
void setCipherRoundsForTesting(int rounds);

} // namespace fw
