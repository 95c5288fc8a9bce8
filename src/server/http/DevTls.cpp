/*
 * Creates a development CA and a server certificate signed by it, and stores both as PEM files.
 * EnsureDevTls returns early when the three files it reports exist; otherwise it makes two new
 * keys, has MakeCertificate build the CA first and then the server certificate with the CA as
 * issuer, and writes everything out. OpenSSL objects and files are held by unique_ptr, so an early
 * return releases them. Failures come back as an IoError.
 */
#include "server/http/DevTls.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace server {

namespace {
struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertDeleter {
    void operator()(X509* cert) const { X509_free(cert); }
};
// unique_ptr does not call its deleter for null, so a failed fopen never reaches fclose.
struct FileDeleter {
    void operator()(FILE* file) const { std::fclose(file); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using Cert = std::unique_ptr<X509, CertDeleter>;
using File = std::unique_ptr<FILE, FileDeleter>;

base::Error Failure(const std::string& what) {
    return base::Error::Make(base::Error::Code::IoError, "dev TLS: " + what);
}

// `issuer` is the certificate itself when it is self-signed. X509_add_ext stores a copy, so the
// extension is freed here whether or not it was added.
bool AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension) return false;
    const bool added = X509_add_ext(cert, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

// With a null `issuer` and `issuerKey` the certificate is self-signed: its own subject becomes the
// issuer name and `key` signs it. Returns null if an extension or the signature fails.
Cert MakeCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
                     bool isCa) {
    Cert cert(X509_new());
    if (!cert) return nullptr;
    // The version field counts from zero, so 2 means X.509 v3, which extensions require.
    X509_set_version(cert.get(), 2);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    // The bytes are read with the highest first, so clearing the top bit (0xff becomes 0x7f) keeps
    // the serial below 2^127 and its DER form within 16 bytes.
    serial[0] &= 0x7f;
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(cert.get()));
    BN_free(number);
    // Validity starts an hour in the past, so a client whose clock is slightly behind still
    // accepts a new certificate.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 825L * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Tobirune development"), -1,
                               -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509* signer = issuer ? issuer : cert.get();
    // The subject has to be filled in by now, because a self-signed certificate copies its own as
    // the issuer.
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    bool ok = true;
    if (isCa) {
        ok = ok && AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        ok = ok && AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        ok = ok && AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        ok = ok && AddExtension(cert.get(), signer, NID_key_usage,
                                "critical,digitalSignature,keyEncipherment");
        ok = ok && AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
        // Clients match the host they connect to against these names, so a server reached under
        // another name or address fails that check.
        ok = ok && AddExtension(cert.get(), signer, NID_subject_alt_name,
                                "DNS:localhost,IP:127.0.0.1,IP:::1");
    }
    // "hash" derives the identifier from the public key, so the key must already be set.
    ok = ok && AddExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    if (!ok) return nullptr;
    // Signing comes last because the signature covers all the fields and extensions above.
    // X509_sign returns the signature's length, or 0 on failure.
    if (X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) <= 0) return nullptr;
    return cert;
}

bool WriteCert(const std::string& path, X509* cert) {
    File file(std::fopen(path.c_str(), "wb"));
    return file && PEM_write_X509(file.get(), cert) == 1;
}

bool WriteKey(const std::string& path, EVP_PKEY* key) {
    // The umask makes a new key file private from the moment it is created. It leaves an existing
    // file's mode alone, which is why chmod follows. The umask belongs to the whole process, so it
    // is put back at once.
    const mode_t old = umask(077);
    File file(std::fopen(path.c_str(), "wb"));
    umask(old);
    if (!file) return false;
    ::chmod(path.c_str(), 0600);
    return PEM_write_PrivateKey(file.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
}
}  // namespace

base::Result<DevTlsFiles> EnsureDevTls(const std::string& dir) {
    namespace fs = std::filesystem;
    DevTlsFiles files{(fs::path(dir) / "ca.pem").string(), (fs::path(dir) / "server.pem").string(),
                      (fs::path(dir) / "server.key").string()};
    // Only existence is checked, not content or expiry. If one of the three is missing, all are
    // made anew, CA included, and clients have to trust the new CA.
    if (fs::exists(files.caPath) && fs::exists(files.certPath) && fs::exists(files.keyPath)) {
        return files;
    }
    std::error_code error;
    fs::create_directories(dir, error);
    if (error) return Failure("cannot create " + dir + ": " + error.message());

    Key caKey(EVP_EC_gen("P-256"));
    Key serverKey(EVP_EC_gen("P-256"));
    if (!caKey || !serverKey) return Failure("key generation failed");
    Cert ca = MakeCertificate(caKey.get(), "Tobirune development CA", nullptr, nullptr, true);
    if (!ca) return Failure("cannot make the CA certificate");
    Cert cert = MakeCertificate(serverKey.get(), "localhost", ca.get(), caKey.get(), false);
    if (!cert) return Failure("cannot make the server certificate");

    // The key goes first and the CA last, so a half-written set is never taken as complete.
    const std::string caKeyPath = (fs::path(dir) / "ca.key").string();
    if (!WriteKey(caKeyPath, caKey.get()) || !WriteKey(files.keyPath, serverKey.get()) ||
        !WriteCert(files.certPath, cert.get()) || !WriteCert(files.caPath, ca.get())) {
        return Failure("cannot write the files in " + dir);
    }
    return files;
}

}  // namespace server
