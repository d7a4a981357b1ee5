#pragma once
// The registry, emulated by one file per root: HKEY_CURRENT_USER is
// $KORVANE_REGISTRY, else ~/.config/korvane/registry.ini ($XDG_CONFIG_HOME
// when set); HKEY_LOCAL_MACHINE and HKEY_CLASSES_ROOT are the files
// "registry-machine.ini" and "registry-classes.ini" beside it.
//
// Keys are paths separated by "\" (leading, trailing and doubled ones are
// ignored); key and value names compare without regard to case and keep the
// spelling they were created with. A key name beginning with "\" is taken from
// the root, any other from the open key, as the original class does.
//
// Several programs share a file (Korvane and Zuva): every change takes an
// exclusive lock, reads the file again, changes only what it writes and saves
// the file atomically (mode 0600 when new). Reads see the file as it is.
#include "platform/rtl/Exception.h"
#include "platform/rtl/ObjectCore.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TStrings;

using HKEY = uint32_t;
constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;

enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

KORVANE_EXCEPTION(ERegistryException, Exception)

// What TRegistry::ReplaceKey writes: keys by their path below the replaced key
// ("" the key itself, "A\\B" a subkey), each with its values in order; a key
// named again gets the later values added to it.
class TRegKeyImage {
public:
    struct Value {
        std::string name;
        TRegDataType type;
        std::string data;
    };
    struct Key {
        std::string path;
        std::vector<Value> values;
    };
    // The key, empty when it has no values of its own.
    void AddKey(std::string_view subKey);
    void WriteString(std::string_view subKey, std::string_view name, std::string_view value);
    void WriteInteger(std::string_view subKey, std::string_view name, int value);
    void WriteBool(std::string_view subKey, std::string_view name, bool value) {
        WriteInteger(subKey, name, value ? 1 : 0);
    }
    const std::vector<Key>& Keys() const { return keys_; }

private:
    Key& key(std::string_view subKey);
    std::vector<Key> keys_;
};

// The file that holds a root (a file-system path).
std::string RegistryFile(HKEY root);

class TRegistry : public TObject {
    K_DECLARE_CLASS(TRegistry)
public:
    TRegistry();
    ~TRegistry() override;

    HKEY RootKey() const { return root_; }
    // Closes the open key.
    void SetRootKey(HKEY root);
    // The open key's path without a leading "\", "" when none is open.
    std::string CurrentPath() const;

    // False when the key does not exist (and canCreate is false); creating it
    // writes the file.
    bool OpenKey(std::string_view key, bool canCreate);
    bool OpenKeyReadOnly(std::string_view key) { return OpenKey(key, false); }
    void CloseKey();
    // Raises ERegistryException "Failed to create key X" when it cannot.
    bool CreateKey(std::string_view key);
    // With every subkey and value; false when there was no such key.
    bool DeleteKey(std::string_view key);
    // Puts image in place of the key with all its subkeys and values in one
    // locked, atomic write, so no reader ever sees the key missing or half
    // written; the key exists afterwards even when image is empty. Raises
    // ERegistryException "Failed to replace key X" when it cannot.
    void ReplaceKey(std::string_view key, const TRegKeyImage& image);
    bool KeyExists(std::string_view key) const;
    bool HasSubKeys() const;

    // Of the open key. GetKeyNames lists subkeys in alphabetical order, values in
    // the order they were made, as the original enumerates them.
    void GetKeyNames(TStrings& strings) const;
    void GetValueNames(TStrings& strings) const;
    bool ValueExists(std::string_view name) const;
    bool DeleteValue(std::string_view name);
    TRegDataType GetDataType(std::string_view name) const;
    // Bytes of data (a string counts its terminating zero), -1 when missing.
    int GetDataSize(std::string_view name) const;

    // Reading, as the original class: a missing string reads as "" and missing
    // binary data as 0 bytes; a missing integer or Boolean raises
    // ERegistryException "Failed to get data for 'X'"; a value of another type
    // raises "Invalid data type for 'X'". A Boolean is any non-zero integer.
    std::string ReadString(std::string_view name) const;
    int ReadInteger(std::string_view name) const;
    bool ReadBool(std::string_view name) const;
    // Copies the data into buffer (raises "Invalid data type for 'X'" when it
    // does not fit) and returns its size.
    int ReadBinaryData(std::string_view name, void* buffer, int bufSize) const;
    std::string ReadBinary(std::string_view name) const;

    // Writing into the open key; raises ERegistryException "Failed to set data
    // for 'X'" when no key is open or the file cannot be written.
    void WriteString(std::string_view name, std::string_view value);
    void WriteExpandString(std::string_view name, std::string_view value);
    void WriteInteger(std::string_view name, int value);
    void WriteBool(std::string_view name, bool value);
    void WriteBinaryData(std::string_view name, const void* buffer, int bufSize);

    // A batch (a whole settings save): changes between BeginUpdate and the
    // matching EndUpdate are seen by this object's reads at once and written
    // together by the last EndUpdate, under one lock that reads the file again
    // and one atomic write. EndUpdate raises ERegistryException "Failed to save
    // the registry" when that fails; changing the root or destroying the object
    // ends an open batch.
    void BeginUpdate();
    void EndUpdate();

    class Store;

private:
    void flushBatch();
    // The absolute path a key name means here, or false when it is not a valid name.
    bool resolve(std::string_view key, std::vector<std::string>& path) const;
    void putValue(std::string_view name, TRegDataType type, std::string data);

    HKEY root_ = HKEY_CURRENT_USER;
    int batch_ = 0;
    bool open_ = false;
    std::vector<std::string> current_;
    std::unique_ptr<Store> store_;
};
