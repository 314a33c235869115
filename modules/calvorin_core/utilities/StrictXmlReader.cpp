namespace juce
{
namespace zenko
{

std::unique_ptr<XmlElement> StrictXmlReader::read (const File& file)
{
    if (! file.existsAsFile())
        return {};

    const auto text = file.loadFileAsString();

    // The parser reports no error when the input ends inside the root's opening tag, so a
    // document cut short there is caught by its last character.
    if (! text.trimEnd().endsWithChar ('>'))
        return {};

    XmlDocument document (text);
    auto xml = document.getDocumentElement();

    if (xml == nullptr || document.getLastParseError().isNotEmpty())
        return {};

    return xml;
}

} // namespace zenko
} // namespace juce
