#pragma once

// The plain types, result codes, reference counting and object creation of our SAPI-shaped
// voice layer. Names follow the speech API so that engine code reads the same; the numbers
// are ours where nothing outside depends on them.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>

using HRESULT = int32_t;
using ULONG = uint32_t;
using ULONGLONG = uint64_t;
using DWORD = uint32_t;
using WORD = uint16_t;
using USHORT = uint16_t;
using BOOL = int;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LANGID = uint16_t;

constexpr ULONG INFINITE = 0xFFFFFFFFu;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT CO_E_NOTINITIALIZED = static_cast<HRESULT>(0x800401F0u);
constexpr HRESULT STG_E_FILENOTFOUND = static_cast<HRESULT>(0x80030002u);
constexpr HRESULT SPERR_UNINITIALIZED = static_cast<HRESULT>(0x80045001u);
constexpr HRESULT SPERR_UNSUPPORTED_FORMAT = static_cast<HRESULT>(0x80045003u);
constexpr HRESULT SPERR_NOT_FOUND = static_cast<HRESULT>(0x8004503Au);
constexpr HRESULT SPERR_STREAM_CLOSED = static_cast<HRESULT>(0x80045021u);

constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

// Every object of the layer is reference counted; the creator holds the first reference.
class IUnknown
{
public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    virtual ~IUnknown() = default;
};

// The reference count behind every interface of the layer; safe across threads.
template <class Interface>
class SpRefCounted : public Interface
{
public:
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        const ULONG left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }

private:
    std::atomic<ULONG> m_refs{1};
};

// Holds one reference and releases it when it goes.
template <class T>
class SpPtr
{
public:
    SpPtr() = default;
    explicit SpPtr(T* p, bool addRef = true) : m_p(p)
    {
        if (m_p && addRef)
            m_p->AddRef();
    }
    SpPtr(const SpPtr& other) : SpPtr(other.m_p) {}
    SpPtr(SpPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    ~SpPtr() { Reset(); }
    SpPtr& operator=(SpPtr other) noexcept
    {
        std::swap(m_p, other.m_p);
        return *this;
    }

    void Reset()
    {
        if (m_p)
            std::exchange(m_p, nullptr)->Release();
    }
    // Releases what is held and gives the address for an out parameter.
    T** Receive()
    {
        Reset();
        return &m_p;
    }
    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    T* m_p = nullptr;
};

// Classes that CoCreateInstance makes.
enum SpClassId
{
    CLSID_SpVoice,
    CLSID_SpObjectToken,
    CLSID_SpObjectTokenCategory,
    CLSID_SpStream
};

// Starts the layer (the synthesis engine) on the first call and counts the calls: S_OK the
// first time, S_FALSE when already started. Each call needs one CoUninitialize.
HRESULT CoInitialize(void* reserved);
void CoUninitialize();

// Creates an object of the class; E_NOINTERFACE when it does not offer the interface asked for,
// CO_E_NOTINITIALIZED before CoInitialize, E_FAIL when the synthesis engine could not start.
HRESULT CoCreateInstanceUnknown(SpClassId clsid, IUnknown** object);

template <class T>
HRESULT CoCreateInstance(SpClassId clsid, T** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    IUnknown* unknown = nullptr;
    const HRESULT hr = CoCreateInstanceUnknown(clsid, &unknown);
    if (FAILED(hr))
        return hr;
    *object = dynamic_cast<T*>(unknown);
    if (!*object)
    {
        unknown->Release();
        return E_NOINTERFACE;
    }
    return S_OK;
}

// Memory the layer hands out (a stream's wave format) is freed with CoTaskMemFree.
void* CoTaskMemAlloc(size_t size);
void CoTaskMemFree(void* memory);
