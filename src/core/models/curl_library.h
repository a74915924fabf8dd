#pragma once

#include <curl/curl.h>

namespace dikto::models {

// The few libcurl entry points the downloads use. libcurl is opened on the first download rather
// than linked: it and what it pulls in (TLS, Kerberos, LDAP, SSH) add several milliseconds to
// every start of the application, which mostly never downloads anything.
struct CurlLibrary {
    CURLcode (*global_init)(long flags);
    CURL *(*easy_init)();
    CURLcode (*easy_setopt)(CURL *curl, CURLoption option, ...);
    CURLcode (*easy_perform)(CURL *curl);
    CURLcode (*easy_getinfo)(CURL *curl, CURLINFO info, ...);
    void (*easy_reset)(CURL *curl);
    void (*easy_cleanup)(CURL *curl);
    const char *(*easy_strerror)(CURLcode code);
    curl_slist *(*slist_append)(curl_slist *list, const char *text);
    void (*slist_free_all)(curl_slist *list);
};

// Opens libcurl and runs its global initialisation once per process; throws std::runtime_error
// with the loader's message when the library is missing. Safe to call from any thread.
const CurlLibrary &curl_library();

}  // namespace dikto::models
