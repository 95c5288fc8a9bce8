#!/usr/bin/env python3
"""The game's text tables: one source for both languages, written out as content/text/*.json.

Each entry is (key, Japanese, Simplified Chinese). Formats keep their {0} places; {0:00} pads
to two digits. Run from the repository root: python3 tools/texts/make-texts.py
"""
import json
import pathlib

NAMES = {1: ("ディルヴォ", "迪尔沃"), 2: ("ルディズ", "鲁迪兹"), 3: ("ザズ", "扎兹")}

ENTRIES = [
    # Chapter numbers on the my page.
    ("Common-StoryNumPrologue", "プロローグ", "序章"),
    ("Common-StoryNumFormatFormer", "第{0}話 前編", "第{0}话 上篇"),
    ("Common-StoryNumFormatLatter", "第{0}話 後編", "第{0}话 下篇"),
    ("Common-StoryNumEndingBeast", "エンディング・獣の章", "结局·兽之章"),
    ("Common-StoryNumEndingHuman", "エンディング・人の章", "结局·人之章"),
    ("Common-IntervalTimeFormat", "{0:00}:{1:00}:{2:00}", "{0:00}:{1:00}:{2:00}"),
    # Boot and title.
    ("Boot-StartDialogTitle", "ようこそ", "欢迎"),
    ("Boot-StartDialogMessage", "扉の向こうで、三人があなたを待っています。\n物語はもうすぐ始まります。",
     "门的另一边，三个人正在等你。\n故事即将开始。"),
    ("Common-DataTransferButton", "データ引き継ぎ", "数据继承"),
    ("Common-CacheClearButton", "キャッシュクリア", "清除缓存"),
    ("Common-DataTransferDialogTitle", "データ引き継ぎ", "数据继承"),
    ("Common-DataTransferDialogText", "以前の端末で発行したユーザーIDと引き継ぎコードを入力してください。",
     "请输入在旧设备上获取的用户ID和继承码。"),
    ("Common-DataTransferDialogWarning", "引き継ぐと、この端末の現在のデータは上書きされます。",
     "继承后，本设备上的当前数据将被覆盖。"),
    ("Common-CacheClearDialogTitle", "キャッシュクリア", "清除缓存"),
    ("Common-CacheClearDialogText", "ダウンロード済みのデータを削除します。よろしいですか？",
     "将删除已下载的数据。确定吗？"),
    ("Common-CacheClearDialogWarning", "次回起動時に、データの再ダウンロードが必要になります。",
     "下次启动时需要重新下载数据。"),
    ("Common-CacheClearDialogFinish", "キャッシュを削除しました。", "缓存已清除。"),
    ("Common-TermOfServiceDialogTitle", "利用規約", "用户协议"),
    ("Common-TermOfServiceDialogText", "ゲームを始める前に、利用規約をお読みください。\n同意いただける場合は「同意する」を押してください。",
     "开始游戏前，请阅读用户协议。\n如果同意其内容，请点击“同意”。"),
    ("Common-TermOfServiceDialogButton", "利用規約を読む", "阅读用户协议"),
    # In-app web pages.
    ("Common-OptionSupportTitle", "サポート", "客服支持"),
    ("Common-RegistNameDialogTitle", "名前の登録", "登记名字"),
    ("Common-RegistNameDialogHeroineNameCaption", "主人公の名前", "主人公的名字"),
    ("Common-RegistNameDialogHeroineNameCaptionSupplement", "（物語の中で呼ばれる名前）", "（故事中被称呼的名字）"),
    ("Common-RegistNameDialogHeroineNameExplain", "12文字まで入力できます。あとからオプションで変更できます。",
     "最多可输入12个字。之后可在设置中更改。"),
    ("Common-RegistNameDialogUserNameCaption", "ユーザー名", "用户名"),
    ("Common-RegistNameDialogUserNameCaptionSupplement", "（あなたのニックネーム）", "（你的昵称）"),
    ("Common-RegistNameDialogUserNameExplain", "12文字まで入力できます。あとからオプションで変更できます。",
     "最多可输入12个字。之后可在设置中更改。"),
    ("Common-RegistNameDialogInvalidTitle", "名前の確認", "确认名字"),
    ("Common-RegistNameDialogInvalidMessage",
     "名前を1～12文字で入力してください。\n改行や絵文字などの特殊な文字は使えません。",
     "请输入1～12个字的名字。\n不能使用换行、表情符号等特殊字符。"),
    ("Common-InputLimitReached", "{0}文字までです", "最多{0}个字"),
    ("Common-DataTransferConfirmTitle", "データ引き継ぎの確認", "确认数据继承"),
    ("Common-DataTransferConfirmMessage",
     "この端末には、ユーザーID {0} のデータがあります。\n引き継ぐと、このデータにはこの端末から戻れなくなります。",
     "本设备上已有用户ID {0} 的数据。\n继承后，将无法在本设备上返回该数据。"),
    ("Common-DataTransferConfirmWarning", "今のIDと引き継ぎコードを控えてから進んでください。",
     "请先记下当前的ID和继承码再继续。"),
    # Story and character selection.
    ("Common-CharacterSelectDialogTitle", "確認", "确认"),
    ("Common-CharacterSelectDialogMessage", "{0}のルートに進みますか？", "要进入{0}的路线吗？"),
    ("Common-CharacterSelectDialogWarning", "一度選ぶと、このお話の間は変更できません。", "一旦选择，在本篇故事中将无法更改。"),
    ("Common-ResetStoryTitle", "ストーリーのリセット", "重置故事"),
    ("Common-ResetStoryMessage", "ストーリーの進行を最初に戻します。アルバムとアイテムはそのまま残ります。よろしいですか？",
     "故事进度将回到最初。相册和道具会保留。确定吗？"),
    ("Common-GotoItemPageTitle", "次のお話まで待ち時間があります", "距离下一话还需等待"),
    ("Common-GotoItemPageMessage", "時間短縮アイテムを持っています。アイテム画面で使いますか？",
     "你持有缩短时间的道具。要在道具页面使用吗？"),
    ("Common-GotoShopPageTitle", "次のお話まで待ち時間があります", "距离下一话还需等待"),
    ("Common-GotoShopPageMessage", "ショップで時間短縮アイテムを手に入れると、すぐに続きが読めます。ショップへ行きますか？",
     "在商店获得缩短时间的道具，就能马上阅读后续。要去商店吗？"),
    ("Common-LocalNotificationIntervalTimeTitle", "トビルネ", "Tobirune"),
    ("Common-LocalNotificationIntervalTimeMessage", "次のお話が読めるようになりました。会いに来てね。",
     "下一话已经可以阅读了。快来见他吧。"),
    # Items.
    ("Common-ItemListNum", "所持数：{0}", "持有数：{0}"),
    ("Common-ItemUseDialogTitle", "アイテムを使う", "使用道具"),
    ("Common-ItemUseDialogMessage", "このアイテムを使いますか？\n所持数 {0} → {1}", "要使用这个道具吗？\n持有数 {0} → {1}"),
    ("Common-ItemUseSuccessDialogTitle", "アイテムを使いました", "已使用道具"),
    ("Common-ItemUseSuccessDialogMessage", "アイテムの効果が現れました。", "道具生效了。"),
    ("Common-ItemUseHave", "所持数", "持有数"),
    ("Common-ItemUseTime", "待ち時間", "等待时间"),
    ("Common-ItemUseErrorDialogTitle", "アイテムを使えません", "无法使用道具"),
    ("Common-ItemUseErrorNoEffectDialogMessage", "今は使っても効果がありません。", "现在使用也没有效果。"),
    ("Common-ItemUseErrorNotHaveDialogMessage", "このアイテムを持っていません。", "你没有这个道具。"),
    ("Common-ItemUseErrorGeneralDialogMessage", "アイテムを使えませんでした。時間をおいてもう一度お試しください。",
     "未能使用道具。请稍后再试。"),
    # Shop.
    ("Common-ShopBuyDialogTitle", "購入の確認", "购买确认"),
    ("Common-ShopBuyDialogMessage", "コインを使って購入しますか？\nコイン {0} → {1}", "要使用金币购买吗？\n金币 {0} → {1}"),
    ("Common-ShopBuySuccessDialogTitle", "購入しました", "购买成功"),
    ("Common-ShopBuySuccessDialogMessage", "アイテムを受け取りました。", "已获得道具。"),
    ("Common-ShopBuyCoin", "コイン", "金币"),
    ("Common-ShopBuyErrorDialogTitle", "購入できません", "无法购买"),
    ("Common-ShopBuyErrorLackDialogMessage", "コインが足りません。", "金币不足。"),
    ("Common-ShopBuyErrorPurchasedDialogMessage", "この商品はすでに購入済みです。", "该商品已经购买过了。"),
    ("Common-ShopBuyErrorGeneralDialogMessage", "購入できませんでした。時間をおいてもう一度お試しください。",
     "购买失败。请稍后再试。"),
    ("Common-ShopBuyErrorLockedDialogMessage", "二つのエンディングを見たあとで購入できます。",
     "看完两个结局后才能购买这张票。"),
    ("Shop-CoinBalance", "所持コイン", "持有金币"),
    ("Shop-BuyButton", "購入", "购买"),
    ("Shop-BuyButtonOwned", "購入済み", "已购买"),
    ("Shop-BuyButtonLocked", "エンディング後", "看完结局后"),
    ("Shop-Empty", "いま販売中の商品はありません。", "目前没有在售的商品。"),
    # Options.
    ("Common-OptionSettingHeroineNameTitle", "主人公の名前", "主人公的名字"),
    ("Common-OptionSettingHeroineNameCaption", "新しい名前", "新的名字"),
    ("Common-OptionSettingHeroineNameDescription", "物語の中で呼ばれる名前です。12文字まで入力できます。",
     "这是故事中被称呼的名字。最多可输入12个字。"),
    ("Common-OptionSettingUserNameTitle", "ユーザー名", "用户名"),
    ("Common-OptionSettingUserNameCaption", "新しいユーザー名", "新的用户名"),
    ("Common-OptionSettingUserNameDescription", "あなたのニックネームです。12文字まで入力できます。",
     "这是你的昵称。最多可输入12个字。"),
    ("Common-OptionSettingNotificationOn", "オン", "开"),
    ("Common-OptionSettingNotificationOff", "オフ", "关"),
    ("Common-OptionSettingTransferUserId", "ユーザーID", "用户ID"),
    ("Common-OptionSettingTransferCode", "引き継ぎコード", "继承码"),
    ("Common-OptionSoundDefaultButton", "初期設定に戻す", "恢复默认"),
    ("Common-OptionSoundDefaultExplain", "音量をすべて {0} に戻します。", "将所有音量恢复为 {0}。"),
    # Photo shoot.
    ("Common-PhotoShootCameraPermissionTitle", "カメラが使えません", "无法使用相机"),
    ("Common-PhotoShootCameraPermissionMessage", "撮影するには、端末の設定でカメラへのアクセスを許可してください。",
     "拍摄需要在设备设置中允许访问相机。"),
    ("Common-PhotoShootBackConfirmTitle", "撮影をやめる", "结束拍摄"),
    ("Common-PhotoShootBackConfirmMessage", "マイページに戻りますか？", "要返回我的主页吗？"),
    ("Common-PhotoShootReshootConfirmTitle", "撮り直す", "重新拍摄"),
    ("Common-PhotoShootReshootConfirmMessage", "この写真を破棄して撮り直しますか？", "要放弃这张照片并重新拍摄吗？"),
    ("Common-PhotoShootSaveSuccessTitle", "保存しました", "已保存"),
    ("Common-PhotoShootSaveSuccessMessage", "写真をピクチャフォルダに保存しました。", "照片已保存到图片文件夹。"),
    ("Common-PhotoShootSaveFailedTitle", "保存できませんでした", "保存失败"),
    ("Common-PhotoShootSaveFailedMessage", "写真を保存できませんでした。空き容量を確認してください。",
     "未能保存照片。请检查剩余空间。"),
    ("Common-PhotoShootCameraRollFailedTitle", "画像を読み込めません", "无法读取图片"),
    ("Common-PhotoShootCameraRollFailedMessage", "選んだ画像を読み込めませんでした。別の画像を選んでください。",
     "未能读取所选图片。请选择其他图片。"),
    ("Common-PhotoShootShareText", "トビルネで一緒に撮ったよ！", "在Tobirune里一起拍的照片！"),
    # A damaged save file found at start.
    ("Common-DamagedSaveDialogTitle", "セーブデータの破損", "存档损坏"),
    ("Common-DamagedSaveDialogMessage", "読み込めないセーブデータを退避しました。\n{0}",
     "无法读取的存档已移至：\n{0}"),
    # Server communication.
    ("Network-RetryDialogTitle", "通信エラー", "通信错误"),
    ("Network-RetryDialogMessage", "通信に失敗しました。電波のよい場所で再度お試しください。",
     "通信失败。请在信号良好的地方重试。"),
    ("Network-RetryDialogMessageDesktop", "通信に失敗しました。ネットワークの接続を確かめて、再度お試しください。",
     "通信失败。请检查网络连接后重试。"),
    ("Network-UntrustedDialogMessage", "サーバーとの接続を信頼できませんでした（証明書を確認できません）。再度お試しください。",
     "无法信任与服务器的连接（无法验证证书）。请重试。"),
    ("Network-CommonErrorDialogTitle", "エラー", "错误"),
    ("Network-CommonErrorDialogMessage", "エラーが発生しました。タイトル画面に戻ります。", "发生错误。将返回标题画面。"),
    ("Network-MaintenanceCaption", "メンテナンス中", "维护中"),
    ("Network-MaintenanceMessage", "ただいまメンテナンス中です。終了までしばらくお待ちください。",
     "目前正在维护。请稍候至维护结束。"),
    ("Network-MaintenanceMessageGotoTitle", "ただいまメンテナンス中です。タイトル画面に戻ります。",
     "目前正在维护。将返回标题画面。"),
    ("Network-UpdateDialogTitle", "アップデートのお知らせ", "更新通知"),
    ("Network-UpdateDialogMessage", "新しいバージョンが公開されています。アップデートしてからお楽しみください。",
     "新版本已发布。请更新后再游玩。"),
    ("Network-DownloadDataDialogTitle", "データのダウンロード", "下载数据"),
    ("Network-DownloadDataDialogMessage", "追加データ（{0:0.0}MB）をダウンロードします。\nWi-Fi環境でのダウンロードをおすすめします。",
     "将下载追加数据（{0:0.0}MB）。\n建议在Wi-Fi环境下下载。"),
    ("Network-DownloadDataDialogMessageDesktop", "追加データ（{0:0.0}MB）をダウンロードします。",
     "将下载追加数据（{0:0.0}MB）。"),
    ("Network-DownloadDataErrorDialogTitle", "ダウンロードエラー", "下载错误"),
    ("Network-DownloadDataErrorDialogMessage", "ダウンロードに失敗しました。もう一度試しますか？", "下载失败。要重试吗？"),
    ("Network-DownloadProgressCaption", "ダウンロード中", "下载中"),
    ("Network-DownloadProgressExplain", "アプリを閉じずに、そのままお待ちください。", "请不要关闭应用，稍候片刻。"),
    ("Network-DownloadProgressRateFormat", "{0}%", "{0}%"),
    ("Network-DownloadProgressFileNumFormat", "{0} / {1}", "{0} / {1}"),
    ("Network-DataTransferCaption", "データ引き継ぎ", "数据继承"),
    ("Network-DataTransferResultSucceeded", "データの引き継ぎが完了しました。", "数据继承已完成。"),
    ("Network-DataTransferResultFailed", "引き継ぎに失敗しました。ユーザーIDと引き継ぎコードをご確認ください。",
     "继承失败。请确认用户ID和继承码。"),
    ("Network-DataTransferResultNotAvailableNetwork", "現在、データ引き継ぎはご利用いただけません。",
     "目前无法使用数据继承。"),
]

# The hub's own labels (pages, buttons, captions, empty pages, the tutorial's hint).
HUB = [
    ("Hub-PageMyPage", "マイページ", "我的页面"),
    ("Hub-PageAlbum", "アルバム", "相册"),
    ("Hub-PageCharacter", "キャラクター", "角色"),
    ("Hub-PageProfile", "プロフィール", "资料"),
    ("Hub-PageItem", "アイテム", "道具"),
    ("Hub-PageShop", "ショップ", "商店"),
    ("Hub-PageOption", "オプション", "选项"),
    ("Hub-ChangeForm", "すがたを変える", "切换形态"),
    ("Hub-Camera", "撮影", "拍摄"),
    ("Hub-CurrentStory", "いまのお話", "当前的故事"),
    ("Hub-Favorability", "こころの天秤", "心之天平"),
    ("Hub-FavorHuman", "人", "人"),
    ("Hub-FavorBeast", "獣", "兽"),
    ("Hub-NextStory", "次のお話まで", "距离下一话"),
    ("Hub-StoryStart", "ストーリーを読む", "阅读故事"),
    ("Hub-CharacterSelectLead", "プロフィールを見たい相手を選んでください", "请选择想查看资料的角色"),
    ("Hub-ProfileCountry", "出身", "出身"),
    ("Hub-ProfileHeight", "身長", "身高"),
    ("Hub-ProfileRace", "種族", "种族"),
    ("Hub-ProfileCV", "CV", "CV"),
    ("Hub-ProfileHobby", "趣味", "爱好"),
    ("Hub-ProfileFavorite", "好きなもの", "喜欢的东西"),
    ("Hub-Back", "もどる", "返回"),
    ("Hub-OptionTitle", "プレイヤーの設定", "玩家设置"),
    ("Hub-UserName", "ユーザー名", "用户名"),
    ("Hub-HeroineName", "主人公の名前", "主人公的名字"),
    ("Hub-Notice", "お話が読めるようになったらお知らせ", "可以阅读下一话时通知我"),
    ("Hub-On", "ON", "开"),
    ("Hub-OptionTabPlayer", "プレイヤー", "玩家"),
    ("Hub-OptionTabSound", "サウンド", "声音"),
    ("Hub-OptionTabReading", "テキスト", "文本"),
    ("Hub-OptionTabAccount", "アカウント", "账号"),
    ("Hub-OptionChange", "変更", "更改"),
    ("Hub-NoticeExplain", "次のお話までの待ち時間が終わったとき、端末の通知でお知らせします。",
     "下一话的等待时间结束时，通过设备通知提醒你。"),
    ("Hub-OptionBgm", "BGM", "背景音乐"),
    ("Hub-OptionSe", "効果音", "音效"),
    ("Hub-OptionVoice", "ボイス", "语音"),
    ("Hub-OptionMute", "ミュート", "静音"),
    ("Hub-TransferExplain", "別の端末に引き継ぐときは、タイトル画面の「データ引き継ぎ」にこの二つを入力します。",
     "在其他设备上继承时，请在标题画面的“数据继承”中输入这两项。"),
    ("Hub-OptionSupport", "サポート", "客服支持"),
    ("Hub-OptionTextSpeed", "文字の速さ", "文字速度"),
    ("Hub-OptionTextSpeed1", "おそい", "慢"),
    ("Hub-OptionTextSpeed2", "ややおそい", "较慢"),
    ("Hub-OptionTextSpeed3", "ふつう", "普通"),
    ("Hub-OptionTextSpeed4", "はやい", "快"),
    ("Hub-OptionTextSpeed5", "一瞬", "瞬间"),
    ("Hub-OptionAutoWait", "オートの待ち時間", "自动等待时间"),
    ("Hub-OptionSeconds", "{0}秒", "{0}秒"),
    ("Hub-OptionReadingExplain", "物語の画面で、文字が表示される速さと、オートで次のページへ進むまでの待ち時間です。",
     "故事画面中文字显示的速度，以及自动模式下翻到下一页前的等待时间。"),
    ("Hub-ResetStory", "ストーリーを最初から", "从头开始故事"),
    ("Hub-AlbumEmptyTitle", "アルバムはまだ空っぽです", "相册还是空的"),
    ("Hub-AlbumEmptyMessage", "物語の中で出会った思い出のスチルが、ここに一枚ずつ集まっていきます。",
     "在故事中遇到的回忆剧照，会一张张收集到这里。"),
    ("Hub-ItemEmptyTitle", "アイテムの準備をしています", "道具准备中"),
    ("Hub-ItemEmptyMessage", "待ち時間を短くする砂時計や、こころの天秤を動かすお守りを、ここで使えるようになります。",
     "缩短等待时间的沙漏、改变心之天平的护身符，之后都可以在这里使用。"),
    ("Hub-ItemUse", "つかう", "使用"),
    ("Hub-ItemNone", "使えるアイテムはまだありません。\nショップでセットを手に入れると、ここに並びます。",
     "还没有可以使用的道具。\n在商店获得套装后，会排列在这里。"),
    ("Hub-ShopEmptyTitle", "ショップは準備中です", "商店准备中"),
    ("Hub-ShopEmptyMessage", "コインでアイテムのセットを手に入れられるお店が、まもなく開きます。",
     "可以用金币购买道具套装的商店即将开张。"),
    ("Hub-TutorialHint", "画面をタップして閉じる", "点击画面关闭"),
    ("Hub-AlbumTabCommon", "みんな", "共同"),
    ("Hub-AlbumLocked", "？", "？"),
]

# My-page speech: character, state (1 Beast, 2 Human), speech id (1 morning, 2 noon, 3 night,
# 4 the line said after a minute without a touch).
SPEECH = {
    (1, 1): ["……朝か。お前の匂いで目が覚めた。", "腹は減ってないか？ 狩りの獲物、分けてやる。",
             "夜は俺のそばを離れるな。森は暗い。", "おい、黙っていなくなるなよ。……探しただろ。"],
    (1, 2): ["おはよう。よく眠れたか？", "昼飯、一緒にどうだ。たまには人間らしくな。",
             "月がきれいだな。……お前の方が、とは言わないぞ。", "……退屈なら、少し話そうか。"],
    (2, 1): ["朝露が光っている。君にも見せたかった。", "木漏れ日の下は気持ちがいい。少し休もう。",
             "星の位置で明日の天気がわかるんだ。教えようか？", "角に触りたいのかい？ ……少しだけだよ。"],
    (2, 2): ["おはよう。今日も君に会えてうれしい。", "お茶を淹れたんだ。君の分もあるよ。",
             "夜更かしは体に毒だよ。……でも、もう少しだけ。", "考えごと？ 僕でよければ聞くよ。"],
    (3, 1): ["ふぁ……まだ眠い。あと五分。", "日向ぼっこ中。邪魔するなら、隣に来いよ。",
             "夜はオレの時間だ。ついて来られるか？", "……なんだよ、じっと見て。撫でたいなら撫でれば？"],
    (3, 2): ["おはよ。寝癖ついてるぞ、ほら。", "昼寝日和だな。膝、貸してくれる？",
             "夜の街、案内してやるよ。離れるなよ。", "放っておかれると、ちょっと寂しいんだけど。"],
}
SPEECH_ZH = {
    (1, 1): ["……早上了吗。是你的气味把我唤醒的。", "饿不饿？猎到的东西，分你一半。",
             "夜里别离开我身边。森林很黑。", "喂，别一声不响就走开。……我找了你好久。"],
    (1, 2): ["早上好。睡得好吗？", "一起吃午饭吧。偶尔也像人类一样过过日子。",
             "月色真美。……我可不会说“你更美”。", "……无聊的话，聊一会儿吧。"],
    (2, 1): ["晨露在闪光。真想让你也看看。", "树荫下很舒服。休息一下吧。",
             "看星星的位置就知道明天的天气。要我教你吗？", "想摸摸我的角吗？……只能一下哦。"],
    (2, 2): ["早上好。今天也很高兴见到你。", "我泡了茶。也有你的一份。",
             "熬夜对身体不好。……不过，再待一会儿吧。", "在想事情吗？如果愿意，说给我听吧。"],
    (3, 1): ["哈啊……还想睡。再五分钟。", "正在晒太阳。要打扰的话，就到旁边来。",
             "夜晚是我的时间。你跟得上吗？", "……干嘛一直盯着我。想摸就摸呗？"],
    (3, 2): ["早。头发翘起来了，你看。", "真是午睡的好天气。膝盖借我躺躺？",
             "带你逛逛夜里的街道。别走丢了。", "一直不理我的话，我会有点寂寞的。"],
}

PROFILE = {
    1: {"Country": ("北の森", "北方森林"), "Height": ("192cm", "192厘米"), "Race": ("狼の獣人", "狼族兽人"),
        "CV": ("未定", "待定"), "Hobby": ("狩り、刃物の手入れ", "狩猎、保养刀具"),
        "Favorite": ("焼いた肉、静かな夜", "烤肉、安静的夜晚"),
        "Detail": ("森を守る狼の一族の若き長。無口でぶっきらぼうだが、一度守ると決めたものは決して見捨てない。",
                   "守护森林的狼族年轻首领。沉默寡言、态度生硬，但一旦决定守护的东西就绝不放弃。")},
    2: {"Country": ("翠の谷", "翠谷"), "Height": ("188cm", "188厘米"), "Race": ("鹿の獣人", "鹿族兽人"),
        "CV": ("未定", "待定"), "Hobby": ("薬草摘み、星を見ること", "采草药、观星"),
        "Favorite": ("花の蜜のお茶、古い本", "花蜜茶、旧书"),
        "Detail": ("谷に暮らす鹿の一族の薬師。穏やかで誰にでも優しいが、その角には一族の重い秘密が宿る。",
                   "生活在山谷中的鹿族药师。温和，对谁都很温柔，但他的角里藏着族人沉重的秘密。")},
    3: {"Country": ("宵の港町", "暮色港城"), "Height": ("178cm", "178厘米"), "Race": ("猫の獣人", "猫族兽人"),
        "CV": ("未定", "待定"), "Hobby": ("昼寝、屋根の上の散歩", "午睡、在屋顶散步"),
        "Favorite": ("魚料理、月明かり", "鱼料理、月光"),
        "Detail": ("港町の夜を知り尽くした気まぐれな猫の獣人。軽口ばかりだが、寂しがりな本心をなかなか見せない。",
                   "熟知港城夜晚的任性猫族兽人。总是油嘴滑舌，却很少流露怕寂寞的真心。")},
}


# The photo mode's buttons and notes.
PHOTO = [
    ("Photo-Back", "もどる", "返回"),
    ("Photo-ChangeCamera", "カメラ切替", "切换相机"),
    ("Photo-CameraRoll", "ギャラリー", "相册"),
    ("Photo-CharaSelect", "キャラクター", "角色"),
    ("Photo-Save", "保存", "保存"),
    ("Photo-Share", "シェア", "分享"),
    ("Photo-Reshoot", "撮り直す", "重拍"),
    ("Photo-NoCamera", "カメラが見つかりません。\nギャラリーから写真を選んでください。",
     "未找到相机。\n请从相册中选择照片。"),
    ("Photo-PickerTitle", "いっしょに写るすがたを選ぶ", "选择一起拍照的形象"),
    ("Photo-PickerClose", "とじる", "关闭"),
    ("Photo-Locked", "ひみつ", "未解锁"),
]


def all_entries():
    """(key, ja, zh) for every text, in a stable order."""
    rows = list(ENTRIES)
    for chara, (ja, zh) in NAMES.items():
        rows.append((f"Name-{chara}", ja, zh))
    for (chara, state), lines in SPEECH.items():
        for index, line in enumerate(lines, start=1):
            rows.append((f"MyPageSpeech-{chara}{state}{index:03d}", line, SPEECH_ZH[(chara, state)][index - 1]))
    for chara, fields in PROFILE.items():
        for field, (ja, zh) in fields.items():
            rows.append((f"Profile{field}-{chara}", ja, zh))
    rows.extend(HUB)
    rows.extend(PHOTO)
    extra = pathlib.Path(__file__).with_name("table-texts.json")
    if extra.exists():
        # Names and captions of table rows (items, stills, shop sets), kept beside the tables.
        for row in json.loads(extra.read_text(encoding="utf-8")):
            rows.append((row["key"], row["ja"], row["zh"]))
    return rows


def write(path, language, column):
    rows = all_entries()
    keys = [r[0] for r in rows]
    duplicates = {k for k in keys if keys.count(k) > 1}
    if duplicates:
        raise SystemExit(f"duplicate text keys: {sorted(duplicates)}")
    # One pair a line, so that a writer's change shows as one line in a diff.
    lines = [json.dumps({"key": r[0], "value": r[column]}, ensure_ascii=False) for r in rows]
    text = '{"language":"%s","tables":[\n' % language + ",\n".join(lines) + "\n]}\n"
    path.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    out = pathlib.Path("content/text")
    out.mkdir(parents=True, exist_ok=True)
    write(out / "ja.json", "Japanese", 1)
    write(out / "zh-Hans.json", "ChineseSimplified", 2)
