/*
 * Enciphers data under a password with AES-256-GCM and deciphers it again, as raw blocks or as
 * Base64 envelopes. A block carries its own rounds, salt and nonce in a header, so Decrypt needs
 * only the password and the same offset. The encrypting entry points differ in where salt and
 * nonce come from and meet in encryptWith. Both directions get their key from deriveKey, which
 * keeps recent keys in a mutex-guarded list shared by the whole process, because the derivation is
 * slow on purpose.
 */
#include "framework/plugins/PasswordCipher.h"

#include "framework/plugins/Base64.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

namespace fw {

namespace {

// The header code reads the rounds at byte 8 and the salt at byte 12, so this mark must stay eight
// characters long.
constexpr std::string_view kMagic = "TSLCIPH1";
constexpr size_t kSaltSize = 16;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
constexpr size_t kKeySize = 32;
// Mark, rounds, salt and nonce: 8 + 4 + 16 + 12 = 40 bytes. With the 16-byte tag, a block of empty
// data is 56 bytes, the shortest that is accepted.
constexpr size_t kHeaderSize = 8 + 4 + kSaltSize + kNonceSize;

int g_roundsForTesting = 0;

// The value is both the rounds given to new blocks and, through headerIterations, an upper limit
// on the rounds accepted from existing ones.
uint32_t cipherRounds() {
    return static_cast<uint32_t>(g_roundsForTesting > 0 ? g_roundsForTesting : kCipherIterations);
}

using Key = std::array<unsigned char, kKeySize>;
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

CipherResult failure(std::string why) {
    CipherResult result;
    result.error = std::move(why);
    return result;
}

// OPENSSL_cleanse is used because a plain fill of memory that is not read again may be optimised
// away.
void wipe(Key& key) {
    OPENSSL_cleanse(key.data(), key.size());
}

// The keys derived in this run, looked up by a digest of what they were derived from (the
// password itself is not kept). Few: the files of one book.
constexpr size_t kKeptKeys = 8;
using KeyLookup = std::array<unsigned char, 32>;
struct KeptKey {
    KeyLookup lookup{};
    Key key{};
};
// Every use of keptKeys happens under this mutex. Both are function-local statics, so they are
// built on first use, whatever the order in which other globals start.
std::mutex& keptKeysMutex() {
    static std::mutex mutex;
    return mutex;
}
std::deque<KeptKey>& keptKeys() {
    static std::deque<KeptKey> kept;
    return kept;
}

// Writes four bytes, highest first, the same on every machine: 258 becomes 00 00 01 02.
std::string bigEndian(uint32_t value) {
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
    return out;
}

// Hashes everything the key depends on into one lookup value. The password's length goes first, so
// that a password and salt cannot run together into the same bytes as another pair. False means
// only that the key cannot be kept; deriveKey still derives it.
bool keyLookup(std::string_view password, std::string_view salt, int offset, uint32_t iterations,
               KeyLookup& lookup) {
    std::string material = bigEndian(static_cast<uint32_t>(password.size()));
    material.append(password);
    material.append(salt);
    material += bigEndian(iterations);
    material += bigEndian(static_cast<uint32_t>(offset));
    unsigned int length = 0;
    const bool ok = EVP_Digest(material.data(), material.size(), lookup.data(), &length,
                               EVP_sha256(), nullptr) == 1 &&
                    length == lookup.size();
    // The buffer held the password in the clear.
    OPENSSL_cleanse(material.data(), material.size());
    return ok;
}

// Looks for a kept key first and runs PBKDF2 only when there is none. The lock is not held during
// the derivation, so other threads are not kept waiting; two threads may then derive and store the
// same key, which is harmless because both entries are equal.
bool deriveKey(std::string_view password, std::string_view salt, int offset, uint32_t iterations,
               Key& key) {
    KeyLookup lookup{};
    const bool canKeep = keyLookup(password, salt, offset, iterations, lookup);
    if (canKeep) {
        const std::lock_guard<std::mutex> lock(keptKeysMutex());
        for (const KeptKey& kept : keptKeys()) {
            if (kept.lookup == lookup) {
                key = kept.key;
                return true;
            }
        }
    }
    // The offset joins the salt, so the same password at another offset gives another key.
    const std::string saltAndOffset = std::string(salt) + bigEndian(static_cast<uint32_t>(offset));
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), bytes(saltAndOffset),
                          static_cast<int>(saltAndOffset.size()), static_cast<int>(iterations),
                          EVP_sha256(), kKeySize, key.data()) != 1)
        return false;
    if (canKeep) {
        const std::lock_guard<std::mutex> lock(keptKeysMutex());
        std::deque<KeptKey>& kept = keptKeys();
        // The entry stored longest ago goes first; a hit does not move an entry back. Its key is
        // wiped before the memory is released.
        if (kept.size() >= kKeptKeys) {
            wipe(kept.front().key);
            kept.pop_front();
        }
        kept.push_back({lookup, key});
    }
    return true;
}

// Enciphers with the given salt and nonce (kSaltSize + kNonceSize bytes, salt first) and rounds.
CipherResult encryptWith(std::string_view data, std::string_view password, int offset,
                         std::string_view saltAndNonce, uint32_t iterations = cipherRounds()) {
    // The OpenSSL calls below take lengths as int.
    if (data.size() > static_cast<size_t>(INT32_MAX) - 64)
        return failure("the data is too large to encipher");
    std::string block(kMagic);
    block += bigEndian(iterations);
    block.append(saltAndNonce.substr(0, kSaltSize + kNonceSize));
    // This is a view into block, so block must not change while salt is in use; the result is
    // therefore joined into a new string at the end.
    const std::string_view salt = std::string_view(block).substr(12, kSaltSize);
    const std::string nonce = block.substr(12 + kSaltSize, kNonceSize);

    Key key{};
    if (!deriveKey(password, salt, offset, iterations, key))
        return failure("key derivation failed");
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int length = 0;
    // The cipher text is as long as the data, and the tag goes directly behind it.
    std::string out(data.size() + kTagSize, '\0');
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    // The order matters: cipher, nonce length, then key and nonce. The header goes in with a null
    // output, which authenticates it without enciphering it, so a changed header byte makes
    // Decrypt fail. The tag can be read only after the final call.
    const bool ok =
        context &&
        EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
        EVP_EncryptInit_ex(context.get(), nullptr, nullptr, key.data(), bytes(nonce)) == 1 &&
        EVP_EncryptUpdate(context.get(), nullptr, &length, bytes(block),
                          static_cast<int>(block.size())) == 1 &&
        EVP_EncryptUpdate(context.get(), outBytes, &length, bytes(data),
                          static_cast<int>(data.size())) == 1 &&
        EVP_EncryptFinal_ex(context.get(), outBytes + length, &length) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize,
                            outBytes + data.size()) == 1;
    // Wiped before the outcome is looked at, so that the failure path clears it too.
    wipe(key);
    if (!ok)
        return failure("enciphering failed");
    CipherResult result;
    result.ok = true;
    // Header, cipher text, tag: 10 bytes of data give 40 + 10 + 16 = 66.
    result.data = block + out;
    return result;
}

// The rounds of a block's header; nothing when the block has no usable header.
std::optional<uint32_t> headerIterations(std::string_view block) {
    if (block.size() < kHeaderSize + kTagSize || block.substr(0, kMagic.size()) != kMagic)
        return std::nullopt;
    uint32_t iterations = 0;
    // Undoes bigEndian: 00 00 01 02 gives 258. The cast stops bytes of 0x80 and above from being
    // sign-extended.
    for (size_t i = 8; i < 12; ++i)
        iterations = (iterations << 8) | static_cast<unsigned char>(block[i]);
    // The count comes from the file, and the derivation's running time grows with it, so it is
    // bounded before any key is derived. Zero rounds is not a valid count.
    if (iterations == 0 || iterations > std::min<uint32_t>(cipherRounds(), kMaxIterations))
        return std::nullopt;
    return iterations;
}

} // namespace

CipherResult Encrypt(std::string_view data, std::string_view password, int offset) {
    std::array<unsigned char, kSaltSize + kNonceSize> random{};
    if (RAND_bytes(random.data(), static_cast<int>(random.size())) != 1)
        return failure("no random numbers available");
    return encryptWith(
        data, password, offset,
        std::string_view(reinterpret_cast<const char*>(random.data()), random.size()));
}

// Takes rounds and salt from the earlier block, so the same password and offset lead to the same
// key, which deriveKey may still have kept. The earlier block is not deciphered, so the password
// is not checked against it. Without a usable header this is a plain Encrypt.
CipherResult EncryptLike(std::string_view data, std::string_view password,
                         std::string_view earlierBlock, int offset) {
    const std::optional<uint32_t> iterations = headerIterations(earlierBlock);
    if (!iterations)
        return Encrypt(data, password, offset);
    std::string saltAndNonce(earlierBlock.substr(12, kSaltSize));
    // The nonce must be new, because GCM breaks down when one key meets the same nonce twice.
    std::array<unsigned char, kNonceSize> nonce{};
    if (RAND_bytes(nonce.data(), static_cast<int>(nonce.size())) != 1)
        return failure("no random numbers available");
    saltAndNonce.append(reinterpret_cast<const char*>(nonce.data()), nonce.size());
    return encryptWith(data, password, offset, saltAndNonce, *iterations);
}

CipherResult EncryptReproducible(std::string_view data, std::string_view password, int offset) {
    // Salt and nonce are an HMAC of the offset and the data under the password: another text or
    // offset gives another salt (so another key), and the same input gives the same block.
    std::string message;
    // The offset takes a fixed four bytes ahead of the data, so the two cannot be confused with
    // each other.
    for (int shift = 24; shift >= 0; shift -= 8)
        message += static_cast<char>((static_cast<uint32_t>(offset) >> shift) & 0xFF);
    message.append(data);
    std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
    unsigned int macLength = 0;
    // HMAC-SHA256 gives 32 bytes; encryptWith uses the first 28, 16 as the salt and 12 as the
    // nonce.
    if (!HMAC(EVP_sha256(), password.data(), static_cast<int>(password.size()), bytes(message),
              message.size(), mac.data(), &macLength) ||
        macLength < kSaltSize + kNonceSize)
        return failure("key derivation failed");
    return encryptWith(data, password, offset,
                       std::string_view(reinterpret_cast<const char*>(mac.data()), macLength));
}

// Reads the parts by position and repeats encryptWith's steps in the same order. A wrong password,
// a different offset and altered bytes all end in the same message, since the tag check cannot
// tell them apart.
CipherResult Decrypt(std::string_view block, std::string_view password, int offset) {
    if (block.size() < kHeaderSize + kTagSize || block.substr(0, kMagic.size()) != kMagic)
        return failure("not an enciphered file");
    const std::optional<uint32_t> rounds = headerIterations(block);
    if (!rounds)
        return failure("damaged enciphered file");
    const uint32_t iterations = *rounds;
    const std::string_view header = block.substr(0, kHeaderSize);
    const std::string_view salt = block.substr(12, kSaltSize);
    const std::string_view nonce = block.substr(12 + kSaltSize, kNonceSize);
    const std::string_view cipherText =
        block.substr(kHeaderSize, block.size() - kHeaderSize - kTagSize);
    // A copy, because the OpenSSL control call takes a pointer to non-const data.
    std::string tag(block.substr(block.size() - kTagSize));

    Key key{};
    if (!deriveKey(password, salt, offset, iterations, key))
        return failure("key derivation failed");
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int length = 0;
    std::string out(cipherText.size() + 16, '\0');
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    const bool set =
        context &&
        EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
        EVP_DecryptInit_ex(context.get(), nullptr, nullptr, key.data(), bytes(nonce)) == 1 &&
        EVP_DecryptUpdate(context.get(), nullptr, &length, bytes(header),
                          static_cast<int>(header.size())) == 1 &&
        EVP_DecryptUpdate(context.get(), outBytes, &length, bytes(cipherText),
                          static_cast<int>(cipherText.size())) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1;
    wipe(key);
    int finalLength = 0;
    // The final call compares the tag. Until it succeeds, out holds unverified text, which is
    // wiped and not returned.
    if (!set || EVP_DecryptFinal_ex(context.get(), outBytes + length, &finalLength) != 1) {
        OPENSSL_cleanse(out.data(), out.size());
        return failure("wrong password or damaged file");
    }
    // Cuts off the 16 spare bytes, leaving the length of the cipher text.
    out.resize(static_cast<size_t>(length + finalLength));
    CipherResult result;
    result.ok = true;
    result.data = std::move(out);
    return result;
}

CipherResult EncryptToEnvelope(std::string_view data, std::string_view password, int offset) {
    CipherResult result = Encrypt(data, password, offset);
    if (result.ok)
        result.data = EncodeBase64(result.data);
    return result;
}

CipherResult EncryptToEnvelopeReproducible(std::string_view data, std::string_view password,
                                           int offset) {
    CipherResult result = EncryptReproducible(data, password, offset);
    if (result.ok)
        result.data = EncodeBase64(result.data);
    return result;
}

// An earlier envelope that is empty or does not decode to a block with a usable header is no
// error: EncryptLike then starts with a fresh salt.
CipherResult EncryptToEnvelopeLike(std::string_view data, std::string_view password,
                                   std::string_view earlierEnvelope, int offset) {
    CipherResult result = EncryptLike(data, password, DecodeBase64(earlierEnvelope), offset);
    if (result.ok)
        result.data = EncodeBase64(result.data);
    return result;
}

CipherResult DecryptEnvelope(std::string_view envelope, std::string_view password, int offset) {
    return Decrypt(DecodeBase64(envelope), password, offset);
}

// Wipes each key before clearing, since clear releases the memory without overwriting it. Later
// calls derive their keys again.
void forgetDerivedKeys() {
    const std::lock_guard<std::mutex> lock(keptKeysMutex());
    for (KeptKey& kept : keptKeys())
        wipe(kept.key);
    keptKeys().clear();
}

// Zero or a negative number brings back kCipherIterations. While a lower number is set, blocks
// made with more rounds are refused as damaged.
void setCipherRoundsForTesting(int rounds) {
    g_roundsForTesting = rounds;
}

} // namespace fw
