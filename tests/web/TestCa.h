// A certificate authority made at test time with OpenSSL, and a server certificate it signs for
// IP 127.0.0.1. The authority's certificate is written as PEM for the client to trust.
#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace kelp::test {

class TestCa {
public:
    TestCa() {
        m_caKey = EVP_EC_gen("P-256");
        m_caCert = make(1, m_caKey, "Kelp Test CA", nullptr, m_caKey,
                        {{NID_basic_constraints, "critical,CA:TRUE"}, {NID_key_usage, "critical,keyCertSign,cRLSign"}});
        m_serverKey = EVP_EC_gen("P-256");
        m_serverCert = make(2, m_serverKey, "127.0.0.1", m_caCert, m_caKey,
                            {{NID_basic_constraints, "CA:FALSE"}, {NID_subject_alt_name, "IP:127.0.0.1"},
                             {NID_ext_key_usage, "serverAuth"}});
        if (!m_caCert || !m_serverCert) throw std::runtime_error("cannot make the test certificates");
    }
    ~TestCa() {
        X509_free(m_serverCert);
        X509_free(m_caCert);
        EVP_PKEY_free(m_serverKey);
        EVP_PKEY_free(m_caKey);
    }
    TestCa(const TestCa&) = delete;
    TestCa& operator=(const TestCa&) = delete;

    X509* serverCert() const noexcept { return m_serverCert; }
    EVP_PKEY* serverKey() const noexcept { return m_serverKey; }
    // Writes the authority's certificate as PEM to `path`.
    void writeCaPem(const std::string& path) const {
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) throw std::runtime_error("cannot write " + path);
        PEM_write_X509(f, m_caCert);
        std::fclose(f);
    }

private:
    struct Ext {
        int nid;
        const char* value;
    };
    static X509* make(long serial, EVP_PKEY* key, const char* cn, X509* issuer, EVP_PKEY* issuerKey, std::initializer_list<Ext> exts) {
        X509* x = X509_new();
        X509_set_version(x, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(x), serial);
        X509_gmtime_adj(X509_getm_notBefore(x), -3600);
        X509_gmtime_adj(X509_getm_notAfter(x), 24 * 3600);
        X509_set_pubkey(x, key);
        X509_NAME* name = X509_get_subject_name(x);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
        X509_set_issuer_name(x, issuer ? X509_get_subject_name(issuer) : name);
        X509V3_CTX ctx;
        X509V3_set_ctx(&ctx, issuer ? issuer : x, x, nullptr, nullptr, 0);
        for (const Ext& e : exts) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, e.nid, e.value);
            X509_add_ext(x, ext, -1);
            X509_EXTENSION_free(ext);
        }
        if (!X509_sign(x, issuerKey, EVP_sha256())) {
            X509_free(x);
            return nullptr;
        }
        return x;
    }

    EVP_PKEY* m_caKey = nullptr;
    EVP_PKEY* m_serverKey = nullptr;
    X509* m_caCert = nullptr;
    X509* m_serverCert = nullptr;
};

} // namespace kelp::test
