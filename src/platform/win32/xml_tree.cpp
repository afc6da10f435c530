// XML documents parsed with Windows' XmlLite, a system DLL that mingw-w64
// has a header for but no import library: CreateXmlReader is looked up in
// xmllite.dll from the system folder when the first document is read. DTDs
// are refused, so no entity can grow a small file.
#include "platform/xml_tree.h"

#include "platform/win32/windows_text.h"

#include <objbase.h>
#include <windows.h>
#include <xmllite.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using CreateReader = HRESULT(WINAPI*)(REFIID, void**, IMalloc*);

// Looks the function up once and keeps the result, a failed lookup included. The DLL is never
// unloaded, so the pointer stays valid for the whole run.
CreateReader create_reader() {
    static const CreateReader create = [] {
        const HMODULE dll = LoadLibraryExW(L"xmllite.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        return dll == nullptr ? nullptr
                              : reinterpret_cast<CreateReader>(reinterpret_cast<void*>(
                                    GetProcAddress(dll, "CreateXmlReader")));
    }();
    return create;
}

// Releases a COM object at the end of its scope.
template <class T> struct Released {
    // Filled in through its address by the creating call; it stays null if that call is never
    // reached, and the destructor then does nothing.
    T* p = nullptr;
    ~Released() {
        if (p != nullptr) {
            p->Release();
        }
    }
};

std::string text_of(const WCHAR* value, UINT length) {
    return wide_to_utf8(std::wstring_view(value, length));
}

std::string hresult_text(HRESULT hr) {
    char code[16];
    // "0x", eight digits and the terminator take 11 of the 16 chars.
    wsprintfA(code, "0x%08lX", static_cast<unsigned long>(hr));
    return code;
}

// Builds the tree from the reader's flat run of nodes with a stack of open elements: a start tag
// pushes, an end tag pops the element into its parent. For <a><b/>x</a>, b is pushed and popped
// into a, x joins a's text, and a becomes the root.
class TreeBuilder {
  public:
    explicit TreeBuilder(IXmlReader& reader) : reader_(reader) {}

    XmlElement build() {
        XmlNodeType type = XmlNodeType_None;
        HRESULT hr = S_OK;
        // Read gives S_FALSE at the end of the input and a failure code on an error; both end the
        // loop, and FAILED tells them apart below.
        while ((hr = reader_.Read(&type)) == S_OK) {
            switch (type) {
            case XmlNodeType_Element:
                element();
                break;
            case XmlNodeType_EndElement:
                close();
                break;
            case XmlNodeType_Text:
            case XmlNodeType_CDATA:
            case XmlNodeType_Whitespace:
                // Whitespace outside the root has no element to belong to and is dropped.
                if (!open_.empty()) {
                    open_.back().text += value();
                }
                break;
            default:
                break;
            }
        }
        if (FAILED(hr)) {
            UINT line = 0;
            reader_.GetLineNumber(&line);
            throw XmlReadError("it is no XML: line " + std::to_string(line) +
                               ": XmlLite refuses it (error " + hresult_text(hr) + ")");
        }
        if (!root_) {
            throw XmlReadError("it is no XML: it holds no element");
        }
        // Moves the result out, so a builder serves for one document.
        return std::move(*root_);
    }

  private:
    std::string value() {
        const WCHAR* v = nullptr;
        UINT length = 0;
        reader_.GetValue(&v, &length);
        return text_of(v, length);
    }

    void element() {
        // Both limits are checked before the element is stored. The root is checked at depth 1, as
        // the stack is still empty.
        check_xml_nodes(++nodes_);
        check_xml_depth(static_cast<int>(open_.size()) + 1);
        XmlElement e;
        const WCHAR* name = nullptr;
        UINT length = 0;
        reader_.GetLocalName(&name, &length);
        e.name = text_of(name, length);
        // Asked while the reader still stands on the element, before the loop moves it to the
        // attributes.
        const bool empty = reader_.IsEmptyElement() != FALSE;
        for (HRESULT hr = reader_.MoveToFirstAttribute(); hr == S_OK;
             hr = reader_.MoveToNextAttribute()) {
            // Attributes count towards the same limit as elements: <a x="1" y="2"/> adds 3.
            check_xml_nodes(++nodes_);
            reader_.GetLocalName(&name, &length);
            e.attributes.emplace_back(text_of(name, length), value());
        }
        reader_.MoveToElement();
        open_.push_back(std::move(e));
        // XmlLite reports no end tag for <b/>, so it is closed here; otherwise later siblings
        // would become its children.
        if (empty) {
            close();
        }
    }

    void close() {
        if (open_.empty()) {
            return;
        }
        // Taken off the stack first, so that back() is then the parent.
        XmlElement done = std::move(open_.back());
        open_.pop_back();
        if (open_.empty()) {
            root_ = std::move(done);
        } else {
            open_.back().children.push_back(std::move(done));
        }
    }

    IXmlReader& reader_;
    // The elements still open, outermost first; finished ones have moved into their parents.
    std::vector<XmlElement> open_;
    std::optional<XmlElement> root_;
    long long nodes_ = 0;
};

} // namespace

XmlElement parse_xml(std::string_view text) {
    const CreateReader create = create_reader();
    if (create == nullptr) {
        throw XmlReadError("this Windows has no XmlLite (xmllite.dll with CreateXmlReader) to read "
                           "XML with: save the map in Tiled as JSON (.tmj)");
    }
    // Declared before the reader, so it is released after it. TRUE makes the stream free its
    // memory on its last release.
    Released<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream.p))) {
        throw XmlReadError("it cannot be read: no memory for the XML reader");
    }
    ULONG written = 0;
    const LARGE_INTEGER start{};
    // Write takes a 32-bit length, so larger text is refused first. Writing leaves the position at
    // the end; without the seek back the reader would find no data.
    if (text.size() > 0xFFFFFFFFU ||
        FAILED(stream.p->Write(text.data(), static_cast<ULONG>(text.size()), &written)) ||
        FAILED(stream.p->Seek(start, STREAM_SEEK_SET, nullptr))) {
        throw XmlReadError("it cannot be read: no memory for the XML reader");
    }
    Released<IXmlReader> reader;
    if (FAILED(create(__uuidof(IXmlReader), reinterpret_cast<void**>(&reader.p), nullptr)) ||
        FAILED(reader.p->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit)) ||
        FAILED(reader.p->SetInput(stream.p))) {
        throw XmlReadError("it cannot be read: XmlLite does not start");
    }
    return TreeBuilder(*reader.p).build();
}
