// SPDX-License-Identifier: MIT
// A library that calls itself libcublas.so.12: the stand-in CTranslate2 asks the loader for it by
// that name only, as the real one does.
extern "C" int dikto_fake_cublas_version() {
    return 12;
}
