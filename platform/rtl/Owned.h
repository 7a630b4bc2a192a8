#pragma once
// The owner of a C library's handle: frees it with the library's own function when it goes, cannot be
// copied, and moves.
//   const TOwned<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free> lContext(EVP_CIPHER_CTX_new());

#include <memory>

template <auto AFree> struct TFreeWith {
  template <class T> void operator()(T* AHandle) const { AFree(AHandle); }
};

template <class T, auto AFree> using TOwned = std::unique_ptr<T, TFreeWith<AFree>>;
