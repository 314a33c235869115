namespace juce
{
namespace zenko
{

String HelpDocument::getText (const String& document, const String& key)
{
    if (key.isEmpty())
        return {};

    XmlDocument parser (document);
    const auto root = parser.getDocumentElement();

    if (root == nullptr || parser.getLastParseError().isNotEmpty())
        return {};

    if (const auto* parameters = root->getChildByName ("Parameters"))
        return parameters->getStringAttribute (key);

    return {};
}

} // namespace zenko
} // namespace juce
