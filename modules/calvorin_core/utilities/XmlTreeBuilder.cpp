/*
 * Converts a UTF-8 document into the framework's XmlElement tree by feeding it to an expat parser
 * in one call and building the tree from expat's callbacks. build checks the size bounds, creates
 * a parser fixed to UTF-8 and hands it to ExpatTreeBuilder. Its handlers keep a stack of open
 * elements, gather text between markup, and on any refusal set a flag and stop the parser. Each
 * element's children are held aside and attached when it closes. The outermost element to close
 * becomes the root, which is returned only when parsing succeeded and nothing was refused.
 */
#include <expat.h>

namespace juce
{
namespace zenko
{

namespace
{
// Receives expat's callbacks through the user-data pointer set in its constructor; the tree grows
// bottom-up as elements close.
class ExpatTreeBuilder
{
public:
    ExpatTreeBuilder (XML_Parser p, const XmlTreeBuilder::Limits& l) : parser (p), limits (l)
    {
        XML_SetUserData (parser, this);
        XML_SetElementHandler (parser, startElement, endElement);
        XML_SetCharacterDataHandler (parser, characters);
        XML_SetCdataSectionHandler (parser, startCdata, endCdata);
        XML_SetProcessingInstructionHandler (parser, instruction);
        XML_SetStartDoctypeDeclHandler (parser, doctype);
        // Unreachable while any DOCTYPE is refused; kept so an entity can never be declared
        // should that refusal ever be loosened.
        XML_SetEntityDeclHandler (parser, entityDeclaration);
        XML_SetParamEntityParsing (parser, XML_PARAM_ENTITY_PARSING_NEVER);
    }

    std::unique_ptr<XmlElement> run (const char* utf8, size_t numBytes)
    {
        // The whole document goes in one call marked final; build has already checked that
        // numBytes fits an int.
        const auto status = XML_Parse (parser, utf8, (int) numBytes, XML_TRUE);

        // A root is returned only when expat succeeded, no handler refused, and every opened
        // element was closed.
        if (status != XML_STATUS_OK || refused || ! open.empty())
            return {};

        return std::move (root);
    }

private:
    // An element whose end has not been seen yet, with the children read so far. The children
    // are attached once, at the end, because the framework's own append walks the whole list.
    struct OpenElement
    {
        std::unique_ptr<XmlElement> element;
        std::vector<std::unique_ptr<XmlElement>> children;
    };

    XML_Parser parser;
    XmlTreeBuilder::Limits limits;
    std::vector<OpenElement> open;
    std::unique_ptr<XmlElement> root;
    // Character data gathered since the last element or CDATA boundary; expat may report one run
    // in several calls, and comments do not flush it.
    std::string text;
    bool refused = false;

    static ExpatTreeBuilder& from (void* userData) { return *static_cast<ExpatTreeBuilder*> (userData); }

    void refuse()
    {
        refused = true;
        XML_StopParser (parser, XML_FALSE);
    }

    void addText (bool evenIfOnlyWhiteSpace)
    {
        // Text outside the root, before or after it, is dropped.
        if (open.empty())
        {
            text.clear();
            return;
        }

        auto content = String::fromUTF8 (text.data(), (int) text.size());
        text.clear();

        if (evenIfOnlyWhiteSpace || content.containsNonWhitespaceChars())
            open.back().children.push_back (std::unique_ptr<XmlElement> (XmlElement::createTextElement (content)));
    }

    static void XMLCALL startElement (void* userData, const XML_Char* name, const XML_Char** attributes)
    {
        auto& self = from (userData);

        if (self.refused)
            return;

        // open.size() counts the enclosing elements, so with maxDepth 64 the 65th nested start is
        // refused.
        if ((int) self.open.size() >= self.limits.maxDepth
             || XML_GetSpecifiedAttributeCount (self.parser) > 2 * self.limits.maxAttributes)
        {
            self.refuse();
            return;
        }

        // Text before this start is flushed first so that it stays ahead of the new child.
        self.addText (false);
        auto element = std::make_unique<XmlElement> (String::fromUTF8 (name));

        for (auto** a = attributes; a[0] != nullptr; a += 2)
            element->setAttribute (Identifier (String::fromUTF8 (a[0])), String::fromUTF8 (a[1]));

        self.open.push_back ({ std::move (element), {} });
    }

    static void XMLCALL endElement (void* userData, const XML_Char*)
    {
        auto& self = from (userData);

        if (self.refused || self.open.empty())
            return;

        self.addText (false);
        auto finished = std::move (self.open.back());
        self.open.pop_back();

        // Prepending in reverse leaves the children in document order.
        for (auto child = finished.children.rbegin(); child != finished.children.rend(); ++child)
            finished.element->prependChildElement (child->release());

        // Only the outermost element leaves the stack empty when it closes, so it becomes the
        // root.
        if (self.open.empty())
            self.root = std::move (finished.element);
        else
            self.open.back().children.push_back (std::move (finished.element));
    }

    static void XMLCALL characters (void* userData, const XML_Char* s, int length)
    {
        auto& self = from (userData);

        if (! self.refused)
            self.text.append (s, (size_t) length);
    }

    // Text before the section becomes its own run, kept only when it is not all white space.
    static void XMLCALL startCdata (void* userData)
    {
        auto& self = from (userData);
        self.addText (false);
    }

    // The section's own text is kept even when it is only white space, so a CDATA section always
    // yields its own text element.
    static void XMLCALL endCdata (void* userData)
    {
        auto& self = from (userData);
        self.addText (true);
    }

    // Our documents never hold one; a document that does was refused before, and stays so.
    static void XMLCALL instruction (void* userData, const XML_Char*, const XML_Char*)
    {
        auto& self = from (userData);

        // Instructions in the prolog pass; once the root has started or ended they are refused.
        if (self.root != nullptr || ! self.open.empty())
            self.refuse();
    }

    static void XMLCALL doctype (void* userData, const XML_Char*, const XML_Char*, const XML_Char*, int)
    {
        from (userData).refuse();
    }

    static void XMLCALL entityDeclaration (void* userData, const XML_Char*, int, const XML_Char*, int,
                                           const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*)
    {
        from (userData).refuse();
    }
};
} // namespace

std::unique_ptr<XmlElement> XmlTreeBuilder::build (const char* utf8, size_t numBytes, const Limits& limits)
{
    // The int bound matches the int length XML_Parse takes.
    if (utf8 == nullptr || numBytes == 0 || numBytes > limits.maxBytes
         || numBytes > (size_t) std::numeric_limits<int>::max())
        return {};

    // The encoding is given, so a declaration naming another one cannot make the parser read the
    // bytes differently from how they were checked.
    std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype (&XML_ParserFree)> parser (XML_ParserCreate ("UTF-8"),
                                                                                           &XML_ParserFree);

    if (parser == nullptr)
        return {};

    // The builder lives only for this call, while the unique_ptr frees the parser after it.
    return ExpatTreeBuilder (parser.get(), limits).run (utf8, numBytes);
}

} // namespace zenko
} // namespace juce
