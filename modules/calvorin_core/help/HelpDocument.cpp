/*
 * Parses the whole document again on each call and returns the key's attribute from the
 * "Parameters" element, or empty on any failure.
 */
namespace juce
{
namespace zenko
{

String HelpDocument::getText (const String& document, const String& key)
{
    if (key.isEmpty())
        return {};

    const auto root = StrictXmlReader::parse (document);

    if (root == nullptr)
        return {};

    if (const auto* parameters = root->getChildByName ("Parameters"))
        return parameters->getStringAttribute (key);

    return {};
}

} // namespace zenko
} // namespace juce
