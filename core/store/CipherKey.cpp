#include "core/store/CipherKey.h"

#include <QFile>

#include <fstream>

// The one-block SHA-1 calls are the fast ones; OpenSSL 3 marks them
// deprecated in favour of its EVP interface, whose per-call set-up is the
// cost avoided here.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <algorithm>

namespace store {

namespace {
// SQLCipher 3's defaults, which every file of this system was made with.
constexpr int SaltSize = 16;
constexpr int KeySize = 32;
constexpr int KeyRounds = 64000;
constexpr int ShaBlock = 64;

// HMAC-SHA1 with its inner and outer pads hashed once: each use copies a
// context that has already taken its 64-byte pad.
class HmacSha1 {
public:
    explicit HmacSha1(const QByteArray &key)
    {
        unsigned char block[ShaBlock] = {};
        if (key.size() > ShaBlock)
            SHA1(reinterpret_cast<const unsigned char *>(key.constData()), size_t(key.size()), block);
        else
            std::copy(key.cbegin(), key.cend(), reinterpret_cast<char *>(block));
        unsigned char pad[ShaBlock];
        for (int i = 0; i < ShaBlock; ++i)
            pad[i] = block[i] ^ 0x36;
        SHA1_Init(&m_inner);
        SHA1_Update(&m_inner, pad, ShaBlock);
        for (int i = 0; i < ShaBlock; ++i)
            pad[i] = block[i] ^ 0x5c;
        SHA1_Init(&m_outer);
        SHA1_Update(&m_outer, pad, ShaBlock);
        OPENSSL_cleanse(block, sizeof block);
        OPENSSL_cleanse(pad, sizeof pad);
    }
    ~HmacSha1()
    {
        OPENSSL_cleanse(&m_inner, sizeof m_inner);
        OPENSSL_cleanse(&m_outer, sizeof m_outer);
    }
    HmacSha1(const HmacSha1 &) = delete;
    HmacSha1 &operator=(const HmacSha1 &) = delete;

    // The MAC of `first` followed by `second` into `mac`.
    void sign(const unsigned char *first, size_t firstLength, const unsigned char *second, size_t secondLength,
              unsigned char mac[SHA_DIGEST_LENGTH]) const
    {
        SHA_CTX context = m_inner;
        SHA1_Update(&context, first, firstLength);
        SHA1_Update(&context, second, secondLength);
        SHA1_Final(mac, &context);
        context = m_outer;
        SHA1_Update(&context, mac, SHA_DIGEST_LENGTH);
        SHA1_Final(mac, &context);
        OPENSSL_cleanse(&context, sizeof context);
    }

private:
    SHA_CTX m_inner{};
    SHA_CTX m_outer{};
};
} // namespace

QByteArray Pbkdf2HmacSha1(const QByteArray &password, const QByteArray &salt, int rounds, int length)
{
    const HmacSha1 hmac(password);
    QByteArray derived(length, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(derived.data());
    for (quint32 blockNumber = 1; length > 0; ++blockNumber) {
        const unsigned char counter[4] = {uchar(blockNumber >> 24), uchar(blockNumber >> 16), uchar(blockNumber >> 8),
                                          uchar(blockNumber)};
        unsigned char u[SHA_DIGEST_LENGTH];
        unsigned char sum[SHA_DIGEST_LENGTH];
        hmac.sign(reinterpret_cast<const unsigned char *>(salt.constData()), size_t(salt.size()), counter, 4, u);
        std::copy(std::begin(u), std::end(u), sum);
        for (int round = 1; round < rounds; ++round) {
            hmac.sign(u, SHA_DIGEST_LENGTH, nullptr, 0, u);
            for (int i = 0; i < SHA_DIGEST_LENGTH; ++i)
                sum[i] ^= u[i];
        }
        const int taken = std::min(length, SHA_DIGEST_LENGTH);
        out = std::copy_n(sum, taken, out);
        length -= taken;
        OPENSSL_cleanse(u, sizeof u);
        OPENSSL_cleanse(sum, sizeof sum);
    }
    return derived;
}

QByteArray CipherKeyText(const QString &path, const QByteArray &password)
{
    if (password.isEmpty() || password.startsWith("x'") || password.startsWith("X'"))
        return password;
    // Read without a Qt object: the start-up's open may run before the
    // application object exists (see OpenInBackground).
    QByteArray salt(SaltSize, Qt::Uninitialized);
    std::ifstream file(QFile::encodeName(path).constData(), std::ios::binary);
    if (!file.read(salt.data(), SaltSize))
        return password;
    QByteArray key = Pbkdf2HmacSha1(password, salt, KeyRounds, KeySize);
    // Written in place: no copy of the key is left behind in freed memory.
    QByteArray text(2 + 2 * KeySize + 1, Qt::Uninitialized);
    text[0] = 'x';
    text[1] = '\'';
    for (int i = 0; i < KeySize; ++i) {
        text[2 + 2 * i] = "0123456789abcdef"[uchar(key[i]) >> 4];
        text[3 + 2 * i] = "0123456789abcdef"[uchar(key[i]) & 0xf];
    }
    text[text.size() - 1] = '\'';
    OPENSSL_cleanse(key.data(), size_t(key.size()));
    return text;
}

} // namespace store
