// The print command's name prompt as a modal <dialog>: the title, the message (its line breaks
// of any kind kept, an empty line as an empty line), a text field, OK and キャンセル. Cancel,
// Escape and an empty field all answer the empty text. Everything is shown as text only.
"use strict";

(function (web) {
  class NamePrompt {
    constructor(dialog) {
      this.dialog = dialog;
      this.title = dialog.querySelector("#nameprompt-title");
      this.message = dialog.querySelector("#nameprompt-message");
      this.field = dialog.querySelector("#nameprompt-name");
      this.answer = null;
      dialog.addEventListener("close", () => {
        const answer = this.answer;
        this.answer = null;
        if (answer) answer(dialog.returnValue === "ok" ? this.field.value : "");
      });
    }

    ask(title, message, answer) {
      if (this.dialog.open) {
        answer("");
        return;
      }
      this.title.textContent = title;
      this.message.replaceChildren(
        ...message.split(/\r\n|[\r\n\u2028\u2029]/).map((line) => {
          const p = document.createElement("p");
          p.textContent = line;
          return p;
        })
      );
      this.field.value = "";
      this.answer = answer;
      this.dialog.returnValue = "";
      this.dialog.showModal();
      this.field.focus();
    }
  }

  web.NamePrompt = NamePrompt;
})((window.LessonWeb = window.LessonWeb || {}));
