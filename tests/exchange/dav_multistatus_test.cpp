// WebDAV multistatus answers as the servers write them: the properties of a 200 propstat
// only, removed members of a sync report, and documents that are no answer (or try to make
// the reader fetch or expand something).
#include "exchange/dav_multistatus.h"

#include <gtest/gtest.h>

namespace recordia {
namespace {

TEST(DavMultistatus, ThePropertiesOfEachResponse) {
  const std::string xml =
      "<?xml version='1.0' encoding='utf-8'?>\n"
      "<multistatus xmlns=\"DAV:\" xmlns:CR=\"urn:ietf:params:xml:ns:carddav\">"
      "<response><href>/ann/contacts/</href><propstat><prop><resourcetype><collection/>"
      "<CR:addressbook/></resourcetype><displayname>Contacts</displayname>"
      "<supported-report-set><supported-report><report><sync-collection/></report>"
      "</supported-report></supported-report-set></prop>"
      "<status>HTTP/1.1 200 OK</status></propstat>"
      "<propstat><prop><getetag/></prop><status>HTTP/1.1 404 Not Found</status></propstat>"
      "</response>"
      "<response><href>/ann/contacts/a.vcf</href><propstat><prop>"
      "<getetag>\"e1\"</getetag><CR:address-data>BEGIN:VCARD&#13;\nEND:VCARD</CR:address-data>"
      "</prop><status>HTTP/1.1 200 OK</status></propstat></response>"
      "<response><href>/ann/contacts/gone.vcf</href><status>HTTP/1.1 404 Not Found</status>"
      "</response>"
      "<response><href>/ann/</href><propstat><prop><current-user-principal><href>/ann/</href>"
      "</current-user-principal><CR:addressbook-home-set><href>/ann/</href>"
      "</CR:addressbook-home-set></prop><status>HTTP/1.1 200 OK</status></propstat></response>"
      "<sync-token>http://radicale.org/ns/sync/9</sync-token></multistatus>";
  const std::optional<DavMultistatus> answer = parse_multistatus(xml);
  ASSERT_TRUE(answer);
  ASSERT_EQ(answer->responses.size(), 4u);
  const DavResponse& book = answer->responses[0];
  EXPECT_EQ(book.href, "/ann/contacts/");
  EXPECT_TRUE(book.collection && book.address_book && book.offers_sync);
  EXPECT_EQ(book.display_name, "Contacts");
  EXPECT_EQ(book.etag, "");
  const DavResponse& card = answer->responses[1];
  EXPECT_EQ(card.etag, "\"e1\"");
  EXPECT_EQ(card.address_data, "BEGIN:VCARD\r\nEND:VCARD");
  EXPECT_FALSE(card.collection);
  EXPECT_EQ(answer->responses[2].status, 404);
  EXPECT_EQ(answer->responses[3].principal, "/ann/");
  EXPECT_EQ(answer->responses[3].home, "/ann/");
  EXPECT_EQ(answer->sync_token, "http://radicale.org/ns/sync/9");
}

TEST(DavMultistatus, WhatIsNoAnswerGivesNothing) {
  const struct {
    const char* what;
    std::string xml;
  } cases[] = {
      {"empty", ""},
      {"HTML", "<html><body>Login</body></html>"},
      {"a multistatus of another namespace", "<multistatus xmlns=\"urn:x\"></multistatus>"},
      {"not well formed", "<multistatus xmlns=\"DAV:\"><response>"},
  };
  for (const auto& c : cases) EXPECT_FALSE(parse_multistatus(c.xml)) << c.what;
}

TEST(DavMultistatus, EntitiesAreNeitherFetchedNorExpanded) {
  const std::string xml =
      "<?xml version=\"1.0\"?><!DOCTYPE m [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>"
      "<multistatus xmlns=\"DAV:\"><response><href>/a.vcf</href><propstat><prop>"
      "<getetag>&secret;</getetag></prop><status>HTTP/1.1 200 OK</status></propstat>"
      "</response></multistatus>";
  const std::optional<DavMultistatus> answer = parse_multistatus(xml);
  ASSERT_TRUE(answer);
  ASSERT_EQ(answer->responses.size(), 1u);
  EXPECT_EQ(answer->responses[0].etag.find("root"), std::string::npos);
}

TEST(DavMultistatus, TheCodeOfAStatusLine) {
  EXPECT_EQ(status_of_line("HTTP/1.1 404 Not Found"), 404);
  EXPECT_EQ(status_of_line("HTTP/1.1 200"), 200);
  EXPECT_EQ(status_of_line("garbage"), 0);
  EXPECT_EQ(status_of_line("HTTP/1.1 20"), 0);
  EXPECT_EQ(status_of_line("HTTP/1.1 99999 Big"), 0);
}

}  // namespace
}  // namespace recordia
